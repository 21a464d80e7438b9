/*
 * Asks for a login before a document is created or saved, follows changes of the login with the
 * roaming notice, and sends the logout and exit requests that end the closing of cloud documents.
 * The edition decides whether the login and logout go to the document centre or to the cloud
 * service. Much of it runs later from timers or signals, so the services and the window are tested
 * again at each step.
 */
#include "app/zdrovapplication_p.h"

#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/znetworkstatemaintainer.h"
#include "dozovov/core/zsecdocutilsex.h"
#include "dozovov/recent/zdcrecords.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/system/zdrovwindowtool.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QTimer>

namespace {

// The account is the document centre's, not the cloud service's (the V7 cloud mode).
constexpr quint64 DocumentCentreAccount = 0x40000;
constexpr int LoginResult = 6;
constexpr int CancelResult = 7;
constexpr int LumoCheckDelayMs = 1000;

void prepareHint(ZLiteContentDlg &dialog, const QString &content)
{
    dialog.setTitleHitTest(true);
    dialog.setTitle(ZDrovApplication::tr("Hint"));
    dialog.setContent(content);
}

} // namespace

// True only for an account that is logged in already. A new document also needs the network, which
// is tested first, so that nobody offline is asked to log in; a save goes straight to the login
// test.
bool ZDrovApplication::checkLoginAndRequest(bool forNewDocument)
{
    if (forNewDocument && !ZNetworkStateMaintainer::isConnectedToInternet()) {
        ZLiteContentDlg offline(currentDrovMainWindow(), ZLiteContentDlg::NoIcon);
        prepareHint(offline, tr("new failed, please check the network status or try reconnecting to the network."));
        offline.setButtonText(ZLiteContentDlg::ConfirmButton, tr("Ok"));
        offline.setButtonVisible(ZLiteContentDlg::CancelButton, false);
        // The result of this hint is not read: however it is closed, the action is refused.
        offline.setCloseButtonResult(LoginResult);
        offline.exec();
        return false;
    }

    const bool documentCentre = dozovov::isSupported(DocumentCentreAccount);
    IZdcSvrProxy *zdc = documentCentre ? zdcService() : nullptr;
    // The two services do not stand in for each other: in the document centre's edition a missing
    // zdc counts as logged out, even if the cloud service has an account.
    const bool loggedIn = documentCentre ? zdc && zdc->isLogined() : cloudService() && cloudService()->isLogined();
    if (loggedIn)
        return true;

    ZLiteContentDlg prompt(currentDrovMainWindow(), ZLiteContentDlg::NoIcon);
    prepareHint(prompt, forNewDocument ? tr("Enterprise control, please log in to your account first before creating "
                                            "a new document.")
                                       : tr("Enterprise control, please log in to your account first before creating "
                                            "a save document."));
    prompt.setButtonText(ZLiteContentDlg::ConfirmButton, tr("Login"));
    prompt.setButtonResult(ZLiteContentDlg::ConfirmButton, LoginResult);
    prompt.setButtonText(ZLiteContentDlg::CancelButton, tr("Cancel"));
    prompt.setButtonResult(ZLiteContentDlg::CancelButton, CancelResult);
    prompt.setCloseButtonResult(CancelResult);
    if (prompt.exec() != LoginResult)
        return false;

    // The action is refused either way: it is asked for again once the login is done.
    if (!documentCentre)
        cloudService()->login(ZCloudSvrProxy::AdType::None, QString(), QString());
    else if (zdc)
        zdc->asyncCall("login", QVariant());
    return false;
}

void ZDrovApplicationPrivate::on_cloudSvr_loginStatusChanged()
{
    // After every other receiver of the proxy's signal.
    QTimer::singleShot(0, this, &ZDrovApplicationPrivate::on_cloudSvr_asyncLoginStatusChanged);
}

// The side of the primary button does not depend on the account in this suite's design, so there is nothing to set
// again for it.
void ZDrovApplicationPrivate::on_cloudSvr_asyncLoginStatusChanged()
{
    on_roamingModeNotice_delayCheck();
}

// Shows the notice if the window is ready for it, and otherwise ties itself to the window's
// signals and starts again from the top when one arrives. The connections are not taken down
// afterwards, so a later signal runs all the tests once more.
void ZDrovApplicationPrivate::on_roamingModeNotice_delayCheck()
{
    if (!zrt::zcmc::support("AutoRoamingModeNoticeDelayCheck"))
        return;
    ZDrovMainWindow *window = q->currentDrovMainWindow();
    if (!window)
        return;
    if (!window->hasFirstShown() || window->isFakeHidden()) {
        using Self = ZDrovApplicationPrivate;
        // Several login changes may come before the window is shown; the unique connection keeps
        // them from adding up to several calls for one signal.
        connect(window, &ZLiteMainWindow::mainWindowFirstShown, this, &Self::on_roamingModeNotice_delayCheck,
                Qt::UniqueConnection);
        connect(window, &ZDrovMainWindow::mainWindowSplashFinished, this, &Self::on_roamingModeNotice_delayCheck,
                Qt::UniqueConnection);
        return;
    }
    // A notice that meets a modal dialog or a minimized window is dropped, not put off: it gets
    // another chance when the login changes or a connected signal arrives.
    if (!cloudSvrProxy || !cloudSvrProxy->isEnableAutoRoamingModeNotice() || cloudSvrProxy->isAutoRoamingModeNoticed()
        || cloudSvrProxy->isLoginGiftMode() || !window->isVisible() || window->isMinimized() || q->getModalLevel() > 0
        || QApplication::activeModalWidget()) {
        return;
    }
    ZDrovWindowTool::bringToFront(window);
    if (zrt::zcmc::support("AutoRoamingReminderOnActiveWindow"))
        cloudSvrProxy->showAutoRoamingModeNotice(window);
}

void ZDrovApplicationPrivate::on_userLoginStatusChanged()
{
    IZdcSvrProxy *zdc = q->zdcService();
    if (!zdc || !zdc->isLogined() || ZSecDocUtilsEx::GetForcedToCloudMode() == 0)
        return;
    // The request is nested: the outer "asyncCall" carries a record that names the method to run,
    // changeRoamingMode, and its argument.
    zdc::ZdcIpcArg record;
    record.method = "changeRoamingMode";
    record.argList = {"auto"};
    zdc->asyncCall("asyncCall", QVariant::fromValue(record));
}

// Started by cloudDocCloseFinished() once the documents are closed. If the edition's own service
// is absent, nothing is sent.
void ZDrovApplicationPrivate::on_logout()
{
    if (!dozovov::isSupported(DocumentCentreAccount)) {
        if (cloudSvrProxy)
            cloudSvrProxy->logout(QString());
    } else if (IZdcSvrProxy *zdc = q->zdcService()) {
        zdc->asyncCall("logout", QVariant());
    }
}

void ZDrovApplicationPrivate::on_exitLumo()
{
    // The shell has closed its documents already.
    if (cloudSvrProxy)
        cloudSvrProxy->asyncCall("exitLumoTray", QStringList{"drovane_closedocs"});
}

void ZDrovApplicationPrivate::delayCheckLumoRunning()
{
    if (!lumoCheckTimer) {
        lumoCheckTimer = new QTimer(q);
        lumoCheckTimer->setInterval(LumoCheckDelayMs);
        lumoCheckTimer->setSingleShot(true);
        connect(lumoCheckTimer, &QTimer::timeout, this, &ZDrovApplicationPrivate::onDelayCheckLumoRunning);
    }
    // Each call starts the second afresh: calls at 0 and 600 ms lead to one check, at 1600 ms.
    lumoCheckTimer->stop();
    lumoCheckTimer->start();
}

void ZDrovApplicationPrivate::onDelayCheckLumoRunning()
{
    if (!lumoCheckTimer)
        return;
    lumoCheckTimer->stop();
    if (cloudSvrProxy && !cloudSvrProxy->checkLumoRunning())
        cloudSvrProxy->startLumoProcess(QString(), true);
}
