#include "zlumoaccountsdkmgr_p.h"

#include "cloud/login/tastenewpage.h"

#include "app/zdrovapplication.h"
#include "cloud/login/zforceloginmodalwidget.h"
#include "dozovov/account/accountsdk.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/plugin/zxcefpluginstate.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "os/programs.h"
#include "plugins/guide/zdrovmaskwidget.h"
#include "tabbar/common/newprocessguide.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "util/account/logincache.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/perf/perfproxy.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDateTime>
#include <QPointer>

using namespace zacctoutsdk;

namespace {

enum StyleFlags { NoStyle = 0, ForcedLoginStyle = 2, GuideLoginStyle = 3, LastUserGuideStyle = 9 };
constexpr int MaskAlpha = 127;

QVariant widgetAddress(const QWidget *widget)
{
    return QVariant::fromValue(qint64(quintptr(widget)));
}

// The cancel answer that every login window gets unless a taste-new-page task takes over.
void addCompletion(QVariantMap &parameters, AutoStartStatus status)
{
    if (!isNewProcessGuideEnabled() && !ZLumoAccountSdkMgr::isNeedShowUpdateNewPage()) {
        const AccountCallbackTask cancel = [](const QVariantMap &result) {
            if (result.value("result").toString() == QLatin1String("cancel"))
                ZLumoAccountSdkMgr::notifyGuideLoginDialogCancelled();
            return true;
        };
        parameters.insert("callbackTask", QVariant::fromValue(cancel));
        return;
    }
    addShowTasteNewPageTask(parameters, status);
}

void mergeGuideLoginDialogInfo(QVariantMap &parameters)
{
    if (!zrt::zcmc::support("GuideLoginDialog"))
        return;
    const QVariantMap info = ZLumoAccountSdkMgr::guideLoginDialogInfo();
    for (auto entry = info.cbegin(); entry != info.cend(); ++entry)
        parameters.insert(entry.key(), entry.value());
}

// The dimming mask over the main window and the dialog on it that takes the login form.
struct ModalLogin
{
    QPointer<ZDrovMaskWidget> mask;
    QPointer<ZForceLoginModalWidget> widget;

    explicit ModalLogin(ZDrovMainWindow *window)
    {
        mask = new ZDrovMaskWidget(window);
        widget = new ZForceLoginModalWidget(mask, window);
        mask->setMaskAlpha(MaskAlpha);
        mask->setAttribute(Qt::WA_DeleteOnClose);
    }
};

void notifyUpdateOfLoginClose()
{
    if (ZDrovArdoUpdateProxy *update = ZDrovArdoUpdateProxy::instance())
        update->onLoginWindowClose();
}

} // namespace

void ZLumoAccountSdkMgr::showForceLoginModalDlg()
{
    ZAccountSdkProxy *sdk = loginAccountSdk();
    if (!sdk)
        return;
    ZLumoLoginProcessState &state = lumoLoginState();
    if (state.forceLoginDialogShown) {
        writeLoginLine("ZLumoAccountSdkMgr::showForceLoginModalDlg: has show force login window");
        return;
    }
    state.forceLoginDialogShown = true;
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window) {
        writeLoginLine("ZLumoAccountSdkMgr::showForceLoginModalDlg: ZDrovMainWindow pointer is null");
        return;
    }
    if (!sdk->isEnable("forcelogin")) {
        writeLoginLine("ZLumoAccountSdkMgr::showForceLoginModalDlg: force Login Switch off");
        return;
    }
    if (PerfProxy::g_perfToolEnabled)
        PerfProxy::PerfLogBegin2(PerfProxy::DefaultLogKind, "ShowForceLoginModalDlg");

    std::unique_ptr<ModalLogin> modal;
    if (zrt::zcmc::support("AccountSDK") && !zrt::zcmc::support("publicIntranetSwitch"))
        modal = std::make_unique<ModalLogin>(window);

    QVariantMap parameters{
        {"src", "forcelogin"},
        {"bizSrcDetail", isForceLoginNewDevice() ? "NEW_DEVICE_STARTUP_FORCE_LOGIN" : "OLD_DEVICE_STARTUP_FORCE_LOGIN"},
        {"styleFlags", ForcedLoginStyle},
        {"parentWidget", widgetAddress(modal ? modal->widget.data() : nullptr)},
        {"bSupportLumoCheck", false},
    };
    mergeGuideLoginDialogInfo(parameters);
    addCompletion(parameters, OnceAutoStartByForceLogin);
    const bool opened = sdk->login(parameters);

    if (opened) {
        notifyGuideLoginDialogShown();
        if (modal && modal->mask)
            modal->mask->show();
        if (modal && modal->widget) {
            modal->widget->initWebViewControl();
            modal->widget->exec();
        }
    }
    if (modal && modal->mask)
        modal->mask->close();
    else if (modal && modal->widget)
        modal->widget->close();

    writeLoginLine(QStringLiteral("ZLumoAccountSdkMgr::showForceLoginModalDlg open the force login window result %1")
                       .arg(opened ? 1 : 0));
    notifyUpdateOfLoginClose();
}

void ZLumoAccountSdkMgr::showGuideLoginModalDlg()
{
    ZAccountSdkProxy *sdk = loginAccountSdk();
    if (!sdk) {
        writeLoginLine("ZLumoAccountSdkMgr::showGuideLoginModalDlg: drovApp or accountsdk is null");
        return;
    }
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (!window) {
        writeLoginLine("ZLumoAccountSdkMgr::showGuideLoginModalDlg: ZDrovMainWindow pointer is null");
        return;
    }
    if (ZxCefPluginState(this).state() != ZxCefPluginState::Ready) {
        zrt::ZPluginsSettings().setValue("halvern/flogin/lastSkipGuideLoginTime", QDateTime::currentMSecsSinceEpoch());
        writeLoginLine("ZLumoAccountSdkMgr::showGuideLoginModalDlg: cef is Not ready!");
        return;
    }

    std::unique_ptr<ModalLogin> modal;
    if (!zrt::zcmc::support("publicIntranetSwitch"))
        modal = std::make_unique<ModalLogin>(window);

    QVariantMap parameters{
        {"bizSrcDetail", "STARTUP_FORCE_GUIDE"},
        {"styleFlags", GuideLoginStyle},
        {"bSupportLumoCheck", false},
    };
    if (modal)
        parameters.insert("parentWidget", widgetAddress(modal->widget));
    mergeGuideLoginDialogInfo(parameters);
    addCompletion(parameters, OnceAutoStartByGuideLogin);
    const bool opened = sdk->login(parameters);

    if (opened && modal && modal->mask && modal->widget) {
        notifyGuideLoginDialogShown();
        modal->mask->show();
        modal->widget->initWebViewControl();
        modal->widget->exec();
    }
    if (modal && modal->mask)
        modal->mask->close();

    writeLoginLine(QStringLiteral("ZLumoAccountSdkMgr::showGuideLoginModalDlg open the guide login window result %1")
                       .arg(opened ? 1 : 0));
    notifyUpdateOfLoginClose();
}

void ZLumoAccountSdkMgr::showLastUserGuideLogin()
{
    ZAccountSdkProxy *sdk = loginAccountSdk();
    if (!sdk) {
        writeLoginLine("ZLumoAccountSdkMgr::showLastUserGuideLogin: drovApp or accountsdk is null");
        return;
    }
    ZLumoLoginProcessState &state = lumoLoginState();
    if (state.lastUserGuideShown) {
        writeLoginLine("ZLumoAccountSdkMgr::showLastUserGuideLogin: has show guide login window");
        return;
    }

    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    const bool ownWindow = window && !os::isLibraryLoaded("zlumoaccountsdk");
    QVariantMap parameters{
        {"bizSrcDetail", "STARTUP_LASTUSER_GUIDE"},
        {"styleFlags", ownWindow ? LastUserGuideStyle : NoStyle},
        {"bSupportLumoCheck", false},
    };
    if (ownWindow) {
        parameters.insert("parentWidget", widgetAddress(window));
        parameters.insert("bGuideLogin", true);
    }
    mergeGuideLoginDialogInfo(parameters);
    addCompletion(parameters, OnceAutoStartByLastUserGuideLogin);
    const bool opened = sdk->login(parameters);
    notifyGuideLoginDialogShown();
    state.lastUserGuideShown = true;

    writeLoginLine(QStringLiteral("ZLumoAccountSdkMgr::showLastUserGuideLogin open the guide login window result %1")
                       .arg(opened ? 1 : 0));
}

void ZLumoAccountSdkMgr::showNewGuide(void (*beforeShow)())
{
    ZDrovCommonSettings settings;
    if (settings.value("newGuideShow", "0").toBool())
        return;
    settings.setValue("newGuideShow", "1");
    if (isNewGuideShown())
        return;
    setNewGuideShown(true);
    if (ZxCefPluginState(this).state() != ZxCefPluginState::Ready)
        return;
    if (!loadAccountSdkLibrary())
        return;
    const auto showGuide = reinterpret_cast<ShowNewGuideFunction>(lumoLoginState().library.resolve(ShowNewGuideEntry));
    if (!showGuide)
        return;

    if (beforeShow)
        beforeShow();
    const bool independent = zrt::product::isIndependentMode(true);
    showGuide(0);
    if (zrt::product::isIndependentMode(true) == independent)
        return;

    // The user chose the other window mode: the shell starts again in it, and this one ends at once. The new shell
    // reads the mode from the settings' file, so what they kept back from it is stored first where it can be.
    settings.sync();
    zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(), {"/drovane", "/w"});
    os::exitImmediately(0);
}
