#include "zdrovskincenterproxy.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/zfastlinkhelper.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zplugin.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/plugin/zxcefpluginstate.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/skincentercommands.h"
#include "util/settings/tidymode.h"
#include "zrt/zcmc.h"

namespace {
constexpr char ModuleName[] = "zskincenter";
}

ZDrovSkinCenterProxy::ZDrovSkinCenterProxy(QObject *parent)
    : QObject(parent)
{
    if (drovApp)
        connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &ZDrovSkinCenterProxy::on_firstMainwindowShown);
}

void ZDrovSkinCenterProxy::ensureSkinCenter()
{
    if (std::exchange(m_loaded, true))
        return;
    ZPerfScope perf("ZDrovSkinCenterProxy::ensureSkinCenter");
    const ZDrovScopeStubPerfUtil stub("DrovaneSkinCenterInit", "ZDrovSkinCenterProxy::ensureSkinCenter", true);
    ZLibraries::getInstance()->load(ModuleName, ZPluginManager::getInstance()->getPluginPath(ModuleName));
    m_skinCenter = ZPluginManager::getPluginInstanceObject(InstanceName);
    if (!m_skinCenter)
        return;

    dozovov::connectByName(m_skinCenter, SIGNAL(fontChanged(QFont, qreal)), this, SIGNAL(fontChanged(QFont, qreal)));
    const auto relay = [this](const char *signal, const char *slot) {
        dozovov::connectByName(m_skinCenter, signal, this, slot, Qt::QueuedConnection);
    };
    relay(SIGNAL(sigStartpageOfficeNavEntryHideText(bool)), SLOT(notifyStartpageOfficeNavEntryHideText(bool)));
    relay(SIGNAL(sigStartpageListCompactLayout(bool)), SLOT(notifyStartpageListCompactLayout(bool)));
    relay(SIGNAL(sigStartpageCreatorsListHideMemberColor(bool)),
          SLOT(notifyStartpageCreatorsListHideMemberColor(bool)));
}

template <typename... Arguments>
void ZDrovSkinCenterProxy::call(const char *method, Arguments &&...arguments)
{
    if (m_skinCenter)
        dozovov::callByName(m_skinCenter, method, std::forward<Arguments>(arguments)...);
}

template <typename... Arguments>
void ZDrovSkinCenterProxy::forward(const char *method, Arguments &&...arguments)
{
    ensureSkinCenter();
    call(method, std::forward<Arguments>(arguments)...);
}

void ZDrovSkinCenterProxy::showSkinCenterDlg(ZDrovMainWindow *mainWindow, const QString &source, const QString &page)
{
    // The web engine comes with the installation, so there is no download to wait for behind a progress dialog:
    // an engine that is not ready will not become ready, and the skin centre is not shown.
    if (ZxCefPluginState().state() != ZxCefPluginState::Ready)
        return;
    if (zrt::zcmc::boolValue("SkinCenter", "isV1Version")) {
        const ZPluginManager *plugins = ZPluginManager::getInstance();
        if (plugins->isLoadFinished()) {
            on_pluginMgrLoaded();
        } else {
            connect(plugins, &ZPluginManager::loadFinished, this, &ZDrovSkinCenterProxy::on_pluginMgrLoaded,
                    Qt::UniqueConnection);
        }
    }
    forward("setMainWindow", Q_ARG(QWidget *, mainWindow));
    forward("showSkinCenter", Q_ARG(QString, source), Q_ARG(QString, page));
}

void ZDrovSkinCenterProxy::on_pluginMgrLoaded()
{
    ZPlugin *config = ZPluginManager::getInstance()->getPlugin("zpluginskinconfig");
    if (config && config->state() != ZPlugin::Loaded)
        config->load();
}

void ZDrovSkinCenterProxy::raiseSkinCenterDlg()
{
    forward("raiseSkinCenterWindow");
}

bool ZDrovSkinCenterProxy::isSkinCenterDlgVisible()
{
    bool visible = false;
    call("isDlgVisible", Q_RETURN_ARG(bool, visible));
    return visible;
}

bool ZDrovSkinCenterProxy::isSkinCenterDlgVisibleTo(ZDrovMainWindow *mainWindow)
{
    bool visible = false;
    call("isDlgVisibleTo", Q_RETURN_ARG(bool, visible), Q_ARG(QWidget *, mainWindow));
    return visible;
}

void ZDrovSkinCenterProxy::reloadSkinCenterContent()
{
    call("reloadContent");
}

bool ZDrovSkinCenterProxy::downloadSkin(const QString &first, const QString &second, const QString &third)
{
    bool ok = false;
    forward("downloadSkin", Q_RETURN_ARG(bool, ok), Q_ARG(QString, first), Q_ARG(QString, second),
            Q_ARG(QString, third));
    return ok;
}

void ZDrovSkinCenterProxy::silentDownloadSkin()
{
    forward("silentDownloadSkin");
}

void ZDrovSkinCenterProxy::updateCurrentSkin(const QString &first, const QString &second, const QString &third,
                                             const QString &fourth, const QString &fifth)
{
    forward("updateCurrentSkin", Q_ARG(QString, first), Q_ARG(QString, second), Q_ARG(QString, third),
            Q_ARG(QString, fourth), Q_ARG(QString, fifth));
}

void ZDrovSkinCenterProxy::revertSetting()
{
    forward("revertSetting");
}

void ZDrovSkinCenterProxy::setStartpageSkinWidget(QWidget *widget)
{
    forward("setStartpageSkinWidget", Q_ARG(QWidget *, widget));
}

void ZDrovSkinCenterProxy::checkAppIcon(bool checkLast)
{
    if (!checkLast || getLastAppIcon() != dozovov::ZFastLinkHelper::NormalIcon)
        forward("checkAppIcon");
}

QVariantMap ZDrovSkinCenterProxy::getDrovTidyModeStatus()
{
    QVariantMap status;
    forward("getDrovTidyModeStatus", Q_RETURN_ARG(QVariantMap, status));
    return status;
}

QString ZDrovSkinCenterProxy::getTidyModeSettingChangeType(int type) const
{
    static const QMap<TidyModeSetting, QString> names = {
        {TidyModeSetting::HideText, "officeNavEntryHideText"},
        {TidyModeSetting::CompactLayout, "listCompactLayout"},
        {TidyModeSetting::GaussianBlur, "gaussianBlurEffect"},
        {TidyModeSetting::FollowSystem, "followSystem"},
        {TidyModeSetting::HideMemberColor, "startPageCreatorListHideMemberColor"},
    };
    return names.value(TidyModeSetting(type));
}

void ZDrovSkinCenterProxy::informTidyModeSettingChange(const QString &name)
{
    if (!name.isEmpty())
        forward("informTidyModeSettingChange", Q_ARG(QString, name));
}

void ZDrovSkinCenterProxy::notifyStartpageOfficeNavEntryHideText(bool on)
{
    emit sigStartpageOfficeNavEntryHideText(on);
    applyStartPageStyleMode(TidyModeSetting::HideText, on);
}

void ZDrovSkinCenterProxy::notifyStartpageListCompactLayout(bool on)
{
    emit sigStartpageListCompactLayout(on);
    applyStartPageStyleMode(TidyModeSetting::CompactLayout, on);
}

void ZDrovSkinCenterProxy::notifyStartpageCreatorsListHideMemberColor(bool on)
{
    emit sigStartpageCreatorsListHideMemberColor(on);
}

void ZDrovSkinCenterProxy::processTidyModeChange(const int &type, const QVariantMap &args)
{
    handleSkinCenterCommand(type, args);
}
