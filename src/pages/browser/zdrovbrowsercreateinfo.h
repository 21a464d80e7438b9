#pragma once

#include "zdrovexport.h"

#include <QString>

/// What the module gets when it builds a browser around an existing web view.
struct ZDrovBrowserCreateInfo
{
    /// The default process group.
    static constexpr char DefaultProcessToken[] = "6F1C2A8E-3B7D-4E59-9A0C-D2E4B61F7A35";

    QString processToken = DefaultProcessToken;
    QString appId = "zdrov_browser";
    int browserKind = 0;
    int jsApiFlag = 1;
    int pageMode = 1;
};

/// What a browser page's recovery keeps.
struct ZDROV_EXPORT DrovBrowserPageRecoverContext
{
    int kind = 0;
    QString url;
    int index = 0;
};
