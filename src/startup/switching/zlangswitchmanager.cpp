#include "zlangswitchmanager.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/izdcsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/edition.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zfastlinkhelper.h"
#include "dozovov/plugin/zpluginconfig.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/task/zasyncscheduler.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "os/programs.h"
#include "os/userfile.h"
#include "startup/switching/relaunch.h"
#include "update/helper/processstart.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace zmultilang {

namespace {

constexpr char ApplyLangProperty[] = "applyLang";
constexpr char ReportEvent[] = "zstartpage_settingcenter_language";
constexpr char RestartReason[] = "language_changed";
constexpr char ArabicPrefix[] = "ar_";
constexpr char JapanesePrefix[] = "ja_JP";
constexpr char SimplifiedChinese[] = "zh_CN";
constexpr char MiscProgram[] = "/zalmisc.exe";
// The 64-bit feature under which a switch closes the windows itself and Japanese is not offered.
constexpr quint64 ClosesBeforeSwitchFeature = 0x40000;
constexpr int DialogWidth = 438;
constexpr int DialogHeight = 188;
constexpr int RestartResult = 1;

constexpr int ShippedState = 1;
constexpr int OnlineState = 2;
constexpr int InstalledState = 4;

// Windows' locale identifiers of the languages that the suite offers.
const QMap<QString, quint32> &localeIdentifiers()
{
    static const QMap<QString, quint32> Identifiers{
        {"ar_SA", 0x0401}, {"de_DE", 0x0407}, {"en_GB", 0x0809}, {"en_US", 0x0409}, {"es_ES", 0x0c0a},
        {"fr_FR", 0x040c}, {"it_IT", 0x0410}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"pt_BR", 0x0416},
        {"pt_PT", 0x0816}, {"ru_RU", 0x0419}, {"th_TH", 0x041e}, {"vi_VN", 0x042a}, {"zh_CN", 0x0804},
        {"zh_HK", 0x0c04}, {"zh_TW", 0x0404},
    };
    return Identifiers;
}

const LanguageInfo &emptyLanguage()
{
    static const LanguageInfo Empty;
    return Empty;
}

QString miscProgram()
{
    return os::nativeFileName(zrt::dirs::frameworks() + QLatin1String(MiscProgram));
}

} // namespace

ZLangSettingFileLoadTask::ZLangSettingFileLoadTask(const QString &path)
    : m_path(path)
{
}

void ZLangSettingFileLoadTask::runTask()
{
    if (!m_path.isEmpty())
        m_bytes = os::readUserFile(m_path).bytes;
}

void ZLangSettingFileLoadTask::onRunComplete()
{
    emit sig_fileLoadFinished(m_bytes);
}

ZLangSwitchManager::ZLangSwitchManager()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    ZLumoEventObject *events = cloud ? cloud->lumoEventObject() : nullptr;
    if (events && !zrt::zcmc::boolValue(QStringLiteral("StartPage"), QStringLiteral("showSwitchLangMenu")))
        connect(events, &ZLumoEventObject::signal_notifyActionsMapDefault, this,
                &ZLangSwitchManager::slot_notifyActionsMapDefault);
}

ZLangSwitchManager::~ZLangSwitchManager()
{
    if (m_restartDialog) {
        disconnect(m_restartDialog.data(), nullptr, this, nullptr);
        m_restartDialog->close();
    }
}

ZLangSwitchManager *ZLangSwitchManager::instance()
{
    if (!zrt::product::isEnableMultiLang())
        return nullptr;
    static ZLangSwitchManager *const Manager = new ZLangSwitchManager;
    return Manager;
}

QString ZLangSwitchManager::langSettingFilePath()
{
    return QDir::toNativeSeparators(zrt::dirs::resources() + QStringLiteral("/mui/lang_list/lang_setting.json"));
}

quint32 ZLangSwitchManager::localeIdentifier(const QString &language)
{
    return localeIdentifiers().value(language, 0);
}

void ZLangSwitchManager::loadLangSettingFile()
{
    if (!m_languages.isEmpty()) {
        emit sig_langInitFinished();
        return;
    }
    auto *task = new ZLangSettingFileLoadTask(langSettingFilePath());
    connect(task, &ZLangSettingFileLoadTask::sig_fileLoadFinished, this, &ZLangSwitchManager::slot_fileLoadFinished);
    if (dozovov::ZAsyncScheduler *scheduler = drovApp ? drovApp->asyncScheduler() : nullptr)
        scheduler->schedule(task);
    else
        delete task;
}

void ZLangSwitchManager::slot_fileLoadFinished(const QByteArray &bytes)
{
    // The first load that completes fills the list.
    if (m_languages.isEmpty()) {
        const QJsonArray list = JsonHelper::convertByteArrayToQJson(bytes).value(QStringLiteral("list")).toArray();
        const bool dropsJapanese = dozovov::isSupported(ClosesBeforeSwitchFeature);
        for (const QJsonValue &entry : list) {
            const LanguageInfo info = parseLanguageInfo(entry.toObject());
            if (dropsJapanese && info.lang.startsWith(QLatin1String(JapanesePrefix)))
                continue;
            m_languages.append(info);
        }
    }
    emit sig_langInitFinished();
}

LanguageInfo ZLangSwitchManager::parseLanguageInfo(const QJsonObject &entry) const
{
    LanguageInfo info;
    info.lang = entry.value(QStringLiteral("lang")).toString();
    info.name_current_lang = entry.value(QStringLiteral("name_current_lang")).toString();
    info.plugin_name = entry.value(QStringLiteral("plugin_name")).toString();
    info.type = entry.value(QStringLiteral("type")).toString();
    info.online = entry.value(QStringLiteral("online")).toBool(false);
    info.state = info.online ? OnlineState : ShippedState;
    if (isLanguageInstalled(info))
        info.state = InstalledState;
    return info;
}

bool ZLangSwitchManager::isLanguageInstalled(const LanguageInfo &info) const
{
    const QString onlineFolder = zrt::dirs::onlineLanguageMui();
    if (onlineFolder.isEmpty())
        return false;
    // The languages' links are kept only in a folder of the suite's own: a link in its place, which may lead to a
    // folder of the user's, is left as it is and named, and nothing is linked or removed there.
    if (!os::isPrivateDir(onlineFolder) && !os::makePrivateDir(onlineFolder))
        return false;

    QString pluginFolder;
    if (!zpluginconfig::hasPlugin(info.plugin_name, pluginFolder, QString()) || pluginFolder.isEmpty()
        || !QFileInfo(pluginFolder).isDir())
        return false;
    // The link from the online-language folder is the suite's way of finding a downloaded language.
    const QString link = onlineFolder + QDir::separator() + info.lang + QStringLiteral(".lnk");
    const QString mui = pluginFolder + QDir::separator() + QStringLiteral("mui");
    if (!info.lang.isEmpty()
        && QDir(mui).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(info.lang, Qt::CaseSensitive)) {
        QFile::remove(link);
        return QFile::link(mui + QDir::separator() + info.lang, link);
    }
    const QFileInfo linkInfo(link);
    return linkInfo.isSymLink() && QFileInfo::exists(linkInfo.symLinkTarget());
}

const LanguageInfo &ZLangSwitchManager::languageInfo(const QString &language) const
{
    for (const LanguageInfo &info : m_languages)
        if (info.lang == language)
            return info;
    return emptyLanguage();
}

bool ZLangSwitchManager::isSupportLanguageSetting() const
{
    if (!zrt::zcmc::support(QStringLiteral("MultiLangState"))
        || !zrt::product::getFuncSwitchState(QStringLiteral("isSupportLanguageSetting"), true)
        || !QFileInfo::exists(langSettingFilePath()))
        return false;
    const bool offered = zrt::zcmc::support(QStringLiteral("AlwaysShowLangSwitchEntry"));
    if (offered)
        postReport({{"operation", "entry_show"}});
    return offered;
}

bool ZLangSwitchManager::setLanguage(const QString &language)
{
    const bool shown = showRestartDialog(language);
    QMap<QString, QString> fields{{"operation", QStringLiteral("switch_%1").arg(language)}};
    if (!shown) {
        fields.insert("setresult", "0");
        fields.insert("errormsg", "show RestartDlg failed");
    }
    postReport(fields);
    return shown;
}

bool ZLangSwitchManager::showRestartDialog(const QString &language)
{
    const LanguageInfo &info = languageInfo(language);
    if (info.name_current_lang.isEmpty())
        return false;
    if (!m_restartDialog) {
        QWidget *parent = ZDrovApplication::findRelativeDrovMainWindow(this);
        if (!parent && drovApp)
            parent = drovApp->currentDrovMainWindow();
        if (!parent)
            return false;
        auto *dialog = new ZLiteContentDlg(parent);
        dialog->setObjectName(QStringLiteral("languageRestartDialog"));
        dialog->setTitle(tr("Display language"));
        // The frame grows with a longer text.
        dialog->setFrameSize(ZLiteStyle::dpiScaledSize(QSize(DialogWidth, DialogHeight)));
        dialog->setTitleHitTest(true);
        dialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("Confirm"));
        dialog->setButtonText(ZLiteContentDlg::CancelButton, tr("Cancel"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setModal(false);
        connect(dialog, &QDialog::finished, this, &ZLangSwitchManager::slot_restartDlgFinished);
        m_restartDialog = dialog;
    }
    m_restartDialog->setContent(tr("Changing the language to %1 requires restarting Ardo Rizoze. Please make sure you "
                                   "have saved all your work.")
                                    .arg(info.name_current_lang));
    m_restartDialog->setButtonText(ZLiteContentDlg::ConfirmButton, tr("Restart"));
    m_restartDialog->setButtonResult(ZLiteContentDlg::ConfirmButton, RestartResult);
    m_restartDialog->setProperty(ApplyLangProperty, language);
    m_restartDialog->show();
    return true;
}

void ZLangSwitchManager::slot_restartDlgFinished(int result)
{
    const QString language = sender() ? sender()->property(ApplyLangProperty).toString() : QString();
    if (result != RestartResult) {
        emit sig_setLanguageCancel();
        postReport({{"setresult", "0"}, {"errormsg", "canceled in restartDlg"}});
        return;
    }
    postReport({{"operation", "popup_comfirm"}});
    applyLanguage(language);
}

void ZLangSwitchManager::applyLanguage(const QString &language)
{
    ZPerfScope perf("zmultilang::ZLangSwitchManager::applyLanguage");
    setProperty(ApplyLangProperty, QString());
    if (drovApp)
        drovApp->setProperty(ApplyLangProperty, language);
    if (dozovov::isSupported(ClosesBeforeSwitchFeature)) {
        relaunch::closeApplication([this, language](bool aborted) {
            if (!aborted) {
                switchLanguage(language);
                startProcess();
                return;
            }
            setProperty(ApplyLangProperty, language);
            if (drovApp)
                connect(drovApp, &ZDrovApplication::lastMainWindowClosed, this,
                        &ZLangSwitchManager::slot_lastMainWindowClosedApplyLanguageSetting, Qt::UniqueConnection);
        });
    } else {
        // The cloud service announces the restart once it has taken the new language.
        switchLanguage(language);
    }
    postReport({{"setresult", "1"}});
}

void ZLangSwitchManager::slot_lastMainWindowClosedApplyLanguageSetting()
{
    const QString language = property(ApplyLangProperty).toString();
    if (!language.isEmpty())
        switchLanguage(language);
}

void ZLangSwitchManager::switchLanguage(const QString &language)
{
    const QString program = miscProgram();
    const QString linkPath = dozovov::ZFastLinkHelper::getFastLinkPath();
    const QString icon =
        linkPath.isEmpty() ? QStringLiteral("normal") : dozovov::ZFastLinkHelper::getCurrentAppIcon(linkPath);
    startProcessElevated(program, {"-updatelinkIcon", "15", icon, "disbalenewlink"});
    startProcessElevated(program, {"-regarchivefileasso"});
    if (language == QLatin1String(SimplifiedChinese))
        zrt::zsafe::ZProcess::StartDetach(program, {"-regvascontextmenushellnew", "-forceperusermode"});
    else
        zrt::zsafe::ZProcess::StartDetach(program,
                                          {"-unregvascontextmenushellnew", "unregardoaicreate", "-forceperusermode"});
    zrt::zsafe::ZProcess::StartDetach(program, {"-regzsee", "-forceperusermode"});

    zrt::ZOfficeArdoSettings writer;
    writer.setValue(QStringLiteral("Application Settings/DocumentViewDirection"),
                    language.startsWith(QLatin1String(ArabicPrefix)) ? QStringLiteral("1") : QStringLiteral("0"));
    storeLanguage(language);
}

void ZLangSwitchManager::storeLanguage(const QString &language)
{
    const QString locked = zrt::auth::getStringInfo(QStringLiteral("Setup/LockLocale"));
    zrt::ZCommonSettings().setValue(QStringLiteral("languages"), locked.isEmpty() ? language : locked);
    const quint32 identifier = localeIdentifier(language);
    ZDrovCommonSettings common;
    common.setValue(QStringLiteral("DefaultLanguage"), identifier);
    common.setValue(QStringLiteral("Local/UILanguage"), identifier);

    if (dozovov::isSupported(ClosesBeforeSwitchFeature) && drovApp && drovApp->zdcService()) {
        drovApp->zdcService()->setRestartArguments({QStringLiteral("/start_from:autorestart")});
    } else if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        cloud->asyncCall(QStringLiteral("notifyLanguageSwitch"),
                         {language, QStringLiteral("/notifyRestartProcess"), QStringLiteral("/notQuitzxApp")}, nullptr,
                         QString());
    }
}

void ZLangSwitchManager::slot_notifyActionsMapDefault(const QMap<QString, QString> &action)
{
    if (action.value(QStringLiteral("type")) == QLatin1String("restartProcess")
        && action.value(QStringLiteral("from")) == QLatin1String("notifyLanguageSwitch"))
        restartProcess();
}

void ZLangSwitchManager::restartProcess()
{
    ZPerfScope perf("zmultilang::ZLangSwitchManager::restartProcess");
    relaunch::closeApplication([this](bool aborted) {
        if (!aborted)
            startProcess();
    });
}

void ZLangSwitchManager::startProcess()
{
    relaunch::start(relaunch::arguments(zrt::product::isIndependentModeEx(), RestartReason));
}

void ZLangSwitchManager::postReport(QMap<QString, QString> fields) const
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    const zacctoutsdk::IAccount *account = drovApp->getAccountSDK() ? drovApp->getAccountSDK()->getAccount() : nullptr;
    fields.insert("companyid", account ? account->companyId() : QString());
    fields.insert("accountid", account ? account->accountId() : QString());
    ZDcFields event;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        event.insert(it.key(), it.value());
    statistics->postGeneralEvent(QString::fromLatin1(ReportEvent), event, ZDcProbability::All);
}

} // namespace zmultilang
