#include "zdrovoptioncenterproxy.h"

#include "zdrovoptioncenterproxy_p.h"

#include "app/zdrovapplication.h"
#include "backup/settings/optionaccount.h"
#include "backup/settings/zautosavesettings.h"
#include "backup/settings/zdrovcachemanager.h"
#include "backup/zdrovbackupmanager.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/znc/znc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "startup/switching/zlangswitchmanager.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QJsonValue>
#include <QPointer>

namespace {

const QString Tag = QStringLiteral("ZDrovOptionCenterProxy");
const QString ApplicationSettings = QStringLiteral("Application Settings");
const QString LocalDblClickKey = QStringLiteral("Option_TabCloseByDblClick");
const QString SyncedDblClickKey = QStringLiteral("TabCloseByDblClick");
const QString OptionsDataSet = QStringLiteral("pc_option_center");
const QString OptionsDataSetVersion = QStringLiteral("1.0");
const QString SyncSwitch = QStringLiteral("CfgFromZNC");
const QString IndividualWinKey = QStringLiteral("documentIndividualWinEnabled");
const QString WebOptionCenterPlugin = QStringLiteral("zweboptioncenter");
const QString ShowAutoSaveSetting = QStringLiteral("showAutoSaveSetting");
constexpr int IndividualWinDialogWidth = 450;

enum ConfirmResult { Cancelled = 0, Confirmed = 1, Closed = 2 };

bool isShellOnDuty()
{
    return drovApp && !drovApp->isDrovShelllessMode();
}

bool useWebOptionCenter()
{
    static const bool web = zrt::zcc::value(QStringLiteral("ardooffice/plugins/zoptioncenter/isUseWebOptionCenter"),
                                            zrt::zcmc::support(QStringLiteral("UseWebOptionCenterPage")))
                                .toBool();
    return web;
}

void runWebOptionCenter(const QVariantMap &parameters)
{
    if (ZPluginManager *plugins = ZPluginManager::getInstance())
        plugins->runPlugin(WebOptionCenterPlugin, parameters);
}

bool readBool(const QJsonObject &data, const QString &key)
{
    return data.value(key).toVariant().toBool();
}

bool syncedTabCloseByDblClick(const QJsonObject &data)
{
    return data.contains(SyncedDblClickKey) ? readBool(data, SyncedDblClickKey)
                                            : ZDrovOptionCenterProxy::defaultTabCloseByDblClick();
}

} // namespace

// The private part

ZDrovOptionCenterProxyPrivate::ZDrovOptionCenterProxyPrivate(QObject *parent)
    : QObject(parent)
    , autoSave(new ZAutoSaveSettings(this))
{
}

bool ZDrovOptionCenterProxyPrivate::isOptionSynchronised()
{
    return isShellOnDuty() && optionaccount::isLoggedIn() && zrt::zcmc::support(SyncSwitch);
}

bool ZDrovOptionCenterProxyPrivate::localTabCloseByDblClick()
{
    ZDrovSettings settings;
    settings.beginGroup(ApplicationSettings);
    return settings.value(LocalDblClickKey, ZDrovOptionCenterProxy::defaultTabCloseByDblClick()).toBool();
}

void ZDrovOptionCenterProxyPrivate::readOptionsSyncData()
{
    const QJsonObject data =
        dozovov::znc::getNCDataInLocalCache(OptionsDataSet, {}, this, QStringLiteral("onGetOptionsSyncDataFinished"));
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("getOptionsSyncData"));
    setTabCloseByDblClick(syncedTabCloseByDblClick(data));
}

void ZDrovOptionCenterProxyPrivate::setTabCloseByDblClick(bool enable)
{
    const int old = std::exchange(tabCloseByDblClick, int(enable));
    if (old != Unknown && old != tabCloseByDblClick)
        emit tabCloseByDblClickOptionChange(enable);
}

void ZDrovOptionCenterProxyPrivate::updateOptionsSyncData()
{
    if (!optionaccount::current())
        return;
    if (optionaccount::isLoggedIn() && zrt::zcmc::support(SyncSwitch))
        dozovov::znc::setOrrathConfigSwitch(OptionsDataSet, true, this, QStringLiteral("onSyncSwitchOpenFinished"));
    else
        setTabCloseByDblClick(localTabCloseByDblClick());
}

void ZDrovOptionCenterProxyPrivate::onSyncSwitchOpenFinished(bool ok)
{
    if (ok && zrt::zcmc::support(SyncSwitch) && optionaccount::isLoggedIn())
        readOptionsSyncData();
}

void ZDrovOptionCenterProxyPrivate::onGetOptionsSyncDataFinished(int errorCode, const QJsonObject &data,
                                                                 const QVariantMap &)
{
    if (errorCode >= 0)
        setTabCloseByDblClick(syncedTabCloseByDblClick(data));
}

// The proxy

ZDrovOptionCenterProxy::ZDrovOptionCenterProxy(QObject *parent)
    : QObject(parent)
    , d(new ZDrovOptionCenterProxyPrivate(this))
{
    if (isShellOnDuty()) {
        if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService())
            connect(cloud, &ZDrovCloudSvrProxy::socketConnected, d,
                    &ZDrovOptionCenterProxyPrivate::updateOptionsSyncData);
        if (const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK())
            connect(sdk, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, d,
                    &ZDrovOptionCenterProxyPrivate::updateOptionsSyncData);
    }
    connect(d, &ZDrovOptionCenterProxyPrivate::tabCloseByDblClickOptionChange, this,
            &ZDrovOptionCenterProxy::tabCloseByDblClickOptionChange);
    connect(d, &ZDrovOptionCenterProxyPrivate::documentIndividualWinModeChanged, this,
            &ZDrovOptionCenterProxy::documentIndividualWinModeChanged);
    connect(d->autoSave, &ZAutoSaveSettings::sigGlobalSwitchDataChanged, this,
            &ZDrovOptionCenterProxy::sig_autoSaveGlobalSwitchDataChanged);
    const ZDrovCacheManager *caches = ZDrovCacheManager::instance();
    connect(caches, &ZDrovCacheManager::sigGetCloudCacheSizeResult, this,
            &ZDrovOptionCenterProxy::sigTemporaryCacheResult);
    connect(caches, &ZDrovCacheManager::sigClearCloudCacheResult, this,
            &ZDrovOptionCenterProxy::sigTemporaryCacheResult);
}

ZDrovOptionCenterProxy::~ZDrovOptionCenterProxy() = default;

bool ZDrovOptionCenterProxy::openOptionPage(QWidget *parent, const QString &page, const QStringList &arguments)
{
    QVariantMap pageParameters{{QStringLiteral("needDefaultIcon"), false}, {QStringLiteral("index"), page}};
    if (!arguments.isEmpty() && arguments.first() == ShowAutoSaveSetting)
        pageParameters.insert(ShowAutoSaveSetting, true);
    const QVariantMap parameters{{QStringLiteral("RunningParams"), pageParameters}};

    if (useWebOptionCenter()) {
        ZPluginManager *plugins = ZPluginManager::getInstance();
        if (plugins && !plugins->isRunnerLoadFinished())
            connect(
                plugins, &ZPluginManager::runnerLoadFinished, this, [parameters] { runWebOptionCenter(parameters); },
                Qt::QueuedConnection);
        else
            runWebOptionCenter(parameters);
        return true;
    }

    // The native page shows every option: it takes neither the page nor the arguments.
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(parent);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    ZDrovPage *options = area ? area->addPage(ZDrovPluginWidget::pageOption) : nullptr;
    if (!options)
        return false;
    area->setCurrentPage(options);
    options->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
    return true;
}

void ZDrovOptionCenterProxy::openBackupCenter()
{
    ZDrovBackupManager *backups = drovApp ? drovApp->getBackupMgr() : nullptr;
    if (!backups)
        return;
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(QStringLiteral("cacheclean_localbackup"), {{QStringLiteral("state"), "1"}});
    backups->openBackupCenter(0, {{QStringLiteral("entry"), QStringLiteral("drov_optioncenter")}});
}

bool ZDrovOptionCenterProxy::optionTabCloseByDblClick() const
{
    if (d->tabCloseByDblClick != ZDrovOptionCenterProxyPrivate::Unknown)
        return d->tabCloseByDblClick == 1;
    if (!ZDrovOptionCenterProxyPrivate::isOptionSynchronised()) {
        d->tabCloseByDblClick = int(ZDrovOptionCenterProxyPrivate::localTabCloseByDblClick());
        return d->tabCloseByDblClick == 1;
    }
    dozovov::znc::setOrrathConfigSwitch(OptionsDataSet, true);
    d->readOptionsSyncData();
    return d->tabCloseByDblClick == 1;
}

void ZDrovOptionCenterProxy::setOptionTabCloseByDblClick(bool enable)
{
    // While the option follows the account, the account's copy is the only one.
    const bool synchronised =
        ZDrovOptionCenterProxyPrivate::isOptionSynchronised()
        && !zrt::zentrycontrol::isEntryNeedHide(QStringLiteral("ardo_setting/closeTabByDblClickDesc"));
    if (!synchronised) {
        ZDrovSettings settings;
        settings.beginGroup(ApplicationSettings);
        if (settings.contains(LocalDblClickKey) && settings.value(LocalDblClickKey).toBool() == enable)
            return;
        settings.setValue(LocalDblClickKey, enable);
        settings.sync();
    }
    d->tabCloseByDblClick = int(enable);
    setOptionsSyncData();
}

void ZDrovOptionCenterProxy::setOptionsSyncData()
{
    if (!isShellOnDuty() || !zrt::zcmc::support(SyncSwitch))
        return;
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("setOptionsSyncData"));
    if (optionaccount::isLoggedIn())
        dozovov::znc::setOrrathConfigData(OptionsDataSet, OptionsDataSetVersion,
                                          {{SyncedDblClickKey, d->tabCloseByDblClick == 1}});
}

bool ZDrovOptionCenterProxy::optionHideRecentFilelist() const
{
    if (d->hideRecentFileList == ZDrovOptionCenterProxyPrivate::Unknown) {
        ZDrovPluginSettings settings;
        settings.beginGroup(QStringLiteral("zstartpage"));
        settings.beginGroup(QStringLiteral("recentrecord"));
        d->hideRecentFileList = int(settings.value(QStringLiteral("EnableHideRecentRecord"), false).toBool());
    }
    return d->hideRecentFileList == 1;
}

void ZDrovOptionCenterProxy::setOptionHideRecentFilelist(bool hide)
{
    ZDrovPluginSettings settings;
    settings.beginGroup(QStringLiteral("zstartpage"));
    settings.beginGroup(QStringLiteral("recentrecord"));
    settings.setValue(QStringLiteral("EnableHideRecentRecord"), hide);
    d->hideRecentFileList = int(hide);
}

bool ZDrovOptionCenterProxy::isSupportPlexaTab() const
{
    return zrt::zcmc::support(QStringLiteral("DrovPlexaTabButton"));
}

bool ZDrovOptionCenterProxy::isPlexaTabShow() const
{
    zrt::ZPluginsSettings settings;
    settings.beginGroup(QStringLiteral("zplexapage"));
    return settings.value(QStringLiteral("plexaTabShow"), QStringLiteral("1")).toBool();
}

void ZDrovOptionCenterProxy::setPlexaTabShow(bool show)
{
    zrt::ZPluginsSettings settings;
    settings.beginGroup(QStringLiteral("zplexapage"));
    settings.setValue(QStringLiteral("plexaTabShow"), show ? 1 : 0);
}

bool ZDrovOptionCenterProxy::isDocumentIndividualWinModeSupported() const
{
    static const bool supported =
        zrt::zcmc::boolValue(QStringLiteral("DocumentIndividualWinMode"), QStringLiteral("supported"));
    return supported;
}

bool ZDrovOptionCenterProxy::isDocumentIndividualWinEnabled() const
{
    const bool enabled = ZDrovUtils::isDocumentIndividualWinSupported() && ZDrovUtils::isDocumentIndividualWinEnabled();
    writeLogInfo(QStringLiteral("isDocumentIndividualWinEnabled: %1").arg(int(enabled)),
                 QStringLiteral("ZDrovOptionCenterProxy::isDocumentIndividualWinEnabled"));
    return enabled;
}

bool ZDrovOptionCenterProxy::isSupportLanguageSetting() const
{
    const zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
    return languages && languages->isSupportLanguageSetting();
}

const zmultilang::LanguageInfo &ZDrovOptionCenterProxy::getLanguageInfo(const QString &language) const
{
    static const zmultilang::LanguageInfo None;
    const zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
    return languages ? languages->languageInfo(language) : None;
}

const QList<zmultilang::LanguageInfo> &ZDrovOptionCenterProxy::getLanguageInfos() const
{
    static const QList<zmultilang::LanguageInfo> None;
    const zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
    return languages ? languages->languageInfos() : None;
}

bool ZDrovOptionCenterProxy::setLanguage(const QString &language)
{
    zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance();
    if (!languages)
        return false;
    connect(languages, &zmultilang::ZLangSwitchManager::sig_setLanguageCancel, this,
            &ZDrovOptionCenterProxy::sig_setLanguageCancel, Qt::UniqueConnection);
    return languages->setLanguage(language);
}

void ZDrovOptionCenterProxy::restartApplication()
{
    if (zmultilang::ZLangSwitchManager *languages = zmultilang::ZLangSwitchManager::instance())
        languages->restartProcess();
}

bool ZDrovOptionCenterProxy::showIndividualWinModeConfirmDialog(QWidget *parent, bool enable)
{
    if (!ZDrovUtils::isDocumentIndividualWinSupported() || !parent)
        return false;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(parent);
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    if (!window)
        return false;

    QPointer<ZLiteContentDlg> dialog = new ZLiteContentDlg(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFixedWidth(ZLiteStyle::scaled(IndividualWinDialogWidth));
    dialog->setTitle(tr("Restart Ardo to see changes"));
    dialog->setContent(tr("The settings you have changed require restarting Ardo to take effect.Click OK to apply "
                          "changes and close this window, or click Cancel to undo the changes."));
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("OK"));
    dialog->setButtonResult(ZLiteContentDlg::ConfirmButton, Confirmed);
    dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Cancel"));
    dialog->setButtonResult(ZLiteContentDlg::CancelButton, Cancelled);
    dialog->setCloseButtonResult(Closed);
    const int result = dialog->exec();
    if (result != Confirmed) {
        emit d->documentIndividualWinModeChanged(!enable);
        return false;
    }
    ZDrovSettings settings;
    settings.beginGroup(ApplicationSettings);
    if (settings.contains(IndividualWinKey) && settings.value(IndividualWinKey).toBool() == enable)
        return true;
    settings.setValue(IndividualWinKey, enable);
    emit d->documentIndividualWinModeChanged(enable);
    return true;
}

bool ZDrovOptionCenterProxy::autoSaveGlobalSettingEnable() const
{
    return d->autoSave->globalSettingsEnabled();
}

bool ZDrovOptionCenterProxy::autoSaveGlobalSwitch() const
{
    return d->autoSave->getGlobalSwitch();
}

void ZDrovOptionCenterProxy::setAutoSaveGlobalSwitch(bool enable)
{
    d->autoSave->setGlobalSwitchByUser(enable);
}

void ZDrovOptionCenterProxy::setAutoSaveGlobalSwitchByHalvern(bool enable)
{
    d->autoSave->setGlobalSwitchByHalvern(enable);
}

void ZDrovOptionCenterProxy::notifyGetAutoSaveGlobalSwitch(const QString &appName)
{
    d->autoSave->notifyGetGlobalSwitch(appName);
}
