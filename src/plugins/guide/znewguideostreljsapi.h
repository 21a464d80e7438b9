#pragma once

#include "dozovov/script/zxwebviewasynjsobject.h"

/// The script object of a guide page: it closes the guide, switches the window mode and reads and stores the user's
/// choices. Being the page's handler object, it answers only a page at a trusted origin.
class ZNewGuideOstrelJsApi : public ZxWebViewAsynJSObject
{
    Q_OBJECT

public:
    using ZxWebViewAsynJSObject::ZxWebViewAsynJSObject;

    /// The title of the mode-switch program's window.
    static QString switchModeTitle();

signals:
    void sig_CloseWindow();
    void sig_gotoLangDownloadPage();

public slots:
    void startArdo(ZxWebViewJSContext &context);
    void switchWinMode(ZxWebViewJSContext &context);
    void getArdoMode(ZxWebViewJSContext &context);
    void getDefaultGlobalAutoRoamingState(ZxWebViewJSContext &context);
    void setGlobalAutoRoamingState(ZxWebViewJSContext &context);
};
