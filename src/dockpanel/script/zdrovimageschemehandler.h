#pragma once

#include "dozovov/web/zxwebviewtypes.h"

/// Serves "drovimg" addresses as PNG images: "drovimg://skin/prop/<class>/<property>", a theme image, and
/// "drovimg://skin/icon/<width>/<height>/<name>[/<colour>]", a skin icon drawn at that size.
class ZDrovImageSchemeHandler : public IZxWebViewSchemeHandler
{
public:
    static constexpr char Scheme[] = "drovimg";
    /// The largest icon that a page may have drawn, in either direction.
    static constexpr int MaxIconSide = 1024;

    /// Made on first use; lives until the process ends.
    static ZDrovImageSchemeHandler *instance();

    /// "image/png" for every address.
    static QByteArray mimeType(const QUrl &url);
    /// The PNG bytes of the address; empty when it names nothing that is served.
    static QByteArray resourceData(const QUrl &url);

    bool serve(const QUrl &url, QByteArray *data, QByteArray *mimeType) override;
};
