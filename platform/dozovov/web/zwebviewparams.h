#pragma once

#include <QSize>
#include <QString>

/// How a host widget sets up its web view, in the order in which callers fill it. Fields whose use the web module
/// does not know are carried as they are.
struct ZWebviewParams
{
    QString url;
    QString viewId;
    QString text3;
    QString text4;
    int value5 = 0;
    bool flag6 = false;
    bool flag7 = true;
    bool flag8 = false;
    /// The page tells when it is ready.
    bool usePageReady = false;
    int value10 = 0;
    bool flag11 = false;
    int value12 = -1;
    bool flag13 = false;
    int value14 = 32;
    int value15 = 0;
    QString text16;
    int value17 = 50;
    int value18 = 50;
    QString text19;
    /// Milliseconds after which a load that has not finished fails.
    int loadTimeout = 20000;
    bool flag21 = false;
    bool flag22 = false;
    bool flag23 = false;
    QSize defaultSize;
    bool flag25 = true;
    bool flag26 = true;
    bool flag27 = false;
    /// The page may have drag areas that move its window.
    bool dragEnabled = false;
    bool flag29 = false;
    int value30 = 0;
    QString text31;
    int mediaPermissionState = 0;
    int value33 = -1;
    bool flag34 = true;
    QString extensionModuleId;
    QString extensionAuthId;
    bool flag37 = false;
};
