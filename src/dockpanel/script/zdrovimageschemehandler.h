#pragma once

#include "dozovov/web/zxwebviewtypes.h"

/// Serves "drovimg" addresses: theme images and skin icons for the shell's web pages.
class ZDrovImageSchemeHandler : public IZxWebViewSchemeHandler
{
public:
    static constexpr char Scheme[] = "drovimg";

    /// Made on first use; lives until the process ends.
    static ZDrovImageSchemeHandler *instance();

    bool serve(const QUrl &url, QByteArray *data, QByteArray *mimeType) override;
};
