#pragma once

#include "zdrovmorphsupport.h"

#include <QSize>

class QStyle;

/// The base of tabs and tab-like buttons that can shrink to the width of their icon.
class ZDrovCompressMorphSupport : public ZDrovMorphSupport
{
public:
    ZDrovCompressMorphSupport();

    static QString compressMorphName();

    /// \a size, narrowed as far as the morph has gone. \a pageType decides the compressed width.
    QSize compressedSizeHint(const QSize &size, int pageType, QStyle *style) const;
    /// Compresses. Where the machine is too slow to animate, \a done is called at once.
    void runCompressBackward(const std::function<void()> &done);
    /// Expands, with the same rule for \a done.
    void runCompressForward(const std::function<void()> &done);
};
