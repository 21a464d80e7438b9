#pragma once

#include "dozovov/widgets/zlitelabel.h"

namespace zd {

// A themed label whose sizes are given in design units.
class ZDLabel : public ZLiteLabel
{
    Q_OBJECT

public:
    using ZLiteLabel::ZLiteLabel;

    void setPixelSize(int size);
    void setBold(bool bold);
    // In design units. A caller that holds a scaled height uses ZLiteLabel::setFixedLineHeight.
    void setFixedLineHeight(int height);
};

} // namespace zd
