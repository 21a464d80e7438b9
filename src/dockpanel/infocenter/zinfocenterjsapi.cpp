#include "zinfocenterjsapi.h"

#include "app/boot/zdrovsysinfo.h"
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/widgets/plainautotext.h"
#include "os/accessibilitybus.h"
#include "os/namedmutex.h"
#include "os/opener.h"
#include "os/process.h"
#include "plugins/apps/zskerritpluginmgr.h"
#include "update/frontend/zmanualupdaterequest.h"
#include "zinforeportsendtask.h"
#include "zrt/dirs.h"
#include "zrt/installlayout.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>
#include <QToolTip>
#include <QUrl>
#include <QUuid>

#include <cerrno>

namespace {

constexpr char Tag[] = "ZInfoCenterJsApi";
constexpr char ShellTag[] = "zdrovane";
constexpr char ApiVersion[] = "1.0";
constexpr char MailScheme[] = "mailto";

struct ListenerRow
{
    ZInfoCenterJsApi::ListenerKind kind;
    const char *eventName;
};

constexpr ListenerRow ListenerRows[] = {
    {ZInfoCenterJsApi::LoginStatus, "loginStatus"},
    {ZInfoCenterJsApi::UserRelatedInfo, "userRelatedInfo"},
    {ZInfoCenterJsApi::UserVipInfo, "userVipInfo"},
};

// The pieces of the system details, by their key in the answer.
struct DetailRow
{
    const char *key;
    ZDrovSysInfo::InfoType type;
    bool versionOnly;
};

constexpr DetailRow DetailRows[] = {
    {"app_version", ZDrovSysInfo::InfoType::Product, true},
    {"app_path_info", ZDrovSysInfo::InfoType::InstallRoot, false},
    {"system_version", ZDrovSysInfo::InfoType::System, false},
    {"cpu_info", ZDrovSysInfo::InfoType::Processor, false},
    {"gpu_info", ZDrovSysInfo::InfoType::Graphics, false},
    {"memory_info", ZDrovSysInfo::InfoType::Memory, false},
    {"related_drive_info", ZDrovSysInfo::InfoType::Drives, false},
};

void logInfo(const QString &text)
{
    ZxLoggerLite::writeInfo(QString::fromLatin1(ShellTag), text);
}

ZDrovSysInfo *sysInfo()
{
    return drovApp ? drovApp->sysInfo() : nullptr;
}

QVariant readUserCenterSetting(const QString &userId, const QString &key, const QVariant &defaultValue)
{
    if (userId.isEmpty() || key.isEmpty())
        return {};
    return zrt::ZArdoCloudSettings().value(QStringLiteral("usercenter/%1/").arg(userId) + key, defaultValue);
}

QString compactText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// The text of an object as the page reads it: indented, without line breaks or tabs.
QString infoCenterJsonText(const QJsonObject &object)
{
    static const QRegularExpression breaks(QStringLiteral("[\n\t\r]"));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)).remove(breaks);
}

const char ZInfoCenterJsApi::OfflineMutexName[] = "__#_OOXI_JOW_TBII_SRGZTZS_JML_#__";

ZInfoCenterJsApi::ZInfoCenterJsApi(ZxWebViewContainer *container)
    : ZDrovCommonJSAPI(container)
{
    if (ZDrovSysInfo *info = sysInfo())
        connect(info, &ZDrovSysInfo::detailInfoStored, this, &ZInfoCenterJsApi::onSystemDetailInfoRetrieved);
    if (ZDrovCloudSvrProxy *cloud = cloudProxy()) {
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZInfoCenterJsApi::onLoginStatusChanged);
        if (ZLumoEventObject *events = cloud->lumoEventObject())
            connect(events, &ZLumoEventObject::signal_vipInfoChanged, this, &ZInfoCenterJsApi::onUserVipInfoUpdate);
        connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, this, &ZInfoCenterJsApi::onUserRelatedInfoChanged);
    }
    setUpReportWorker();
}

void ZInfoCenterJsApi::initHandlers()
{
    if (isHandlersValid())
        return;
    ZSkerritPluginMgr::instance()->load();
    ZDrovCommonJSAPI::initHandlers();
}

ZDrovCloudSvrProxy *ZInfoCenterJsApi::cloudProxy()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

bool ZInfoCenterJsApi::showOfflinePageIfOffline()
{
    if (!os::NamedMutex::exists(QString::fromLatin1(OfflineMutexName)))
        return false;
    emit sigShowOfflinePage();
    return true;
}

void ZInfoCenterJsApi::deliver(const QString &callback, const QJsonObject &answer, bool base64)
{
    if (ZxWebViewAsynJSObject *object = jsObject())
        object->callbackToJS(callback, compactText(answer), base64);
}

void ZInfoCenterJsApi::getApiVersion(ZxWebViewJSContext &context)
{
    context.setResult("result", infoCenterJsonText({{"api_version", ApiVersion}}));
    context.setResult("callstatus", "ok");
}

void ZInfoCenterJsApi::getAppDetailInfo(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "error");
    context.setResult("result", false);
    ZDrovSysInfo *info = sysInfo();
    if (!info)
        return;
    QString version = info->appVersion();
    if (version.isEmpty())
        return;
    const QString description = info->appShortVersionDescription();
    if (!description.isEmpty())
        version += QLatin1Char('-') + description;
    // The folder that the user installed into, whatever folder below it holds the programs, and whichever version of
    // an installation laid out for updates runs.
    const QString installed = zrt::install::installationFolder(zrt::dirs::app());
    context.setResult("result", infoCenterJsonText({{"app_version", version}, {"app_install_path", installed}}));
    context.setResult("callstatus", "ok");
}

void ZInfoCenterJsApi::getSystemDetailInfo(ZxWebViewJSContext &context)
{
    if (showOfflinePageIfOffline())
        return;
    context.setResult("callstatus", "error");
    ZDrovSysInfo *info = sysInfo();
    if (!info || info->isGeneratingDetailInfo())
        return;
    m_systemInfoCallback = context.getValue("callback", QString()).toString();
    m_systemInfoResultBase64 = context.property("isResultBase64").toBool();
    context.setResult("callstatus", "ok");
    info->generateDetailInfo(ZDrovSysInfo::Action::StoreSeparately, static_cast<QWidget *>(nullptr));
}

void ZInfoCenterJsApi::onSystemDetailInfoRetrieved()
{
    if (m_systemInfoCallback.isEmpty() || !jsObject())
        return;
    QJsonObject answer{{"callstatus", "error"}};
    if (ZDrovSysInfo *info = sysInfo()) {
        QJsonObject details;
        for (const DetailRow &row : DetailRows)
            details.insert(row.key, info->infoString(row.type, row.versionOnly));
        details.insert("host_name", QSysInfo::machineHostName());
        answer = {{"callstatus", "ok"}, {"result", infoCenterJsonText(details)}};
    }
    deliver(m_systemInfoCallback, answer, m_systemInfoResultBase64);
}

QString ZInfoCenterJsApi::updaterExecutablePath()
{
    const QString root = zrt::dirs::officeInstallRoot();
    if (!root.isEmpty()) {
        const QString path = QDir::cleanPath(root + QStringLiteral("/ztoolex/ardoupdate"));
        if (QFileInfo::exists(path))
            return QDir::toNativeSeparators(path);
    }
    return zrt::dirs::ztoolex() + QStringLiteral("/ardoupdate");
}

void ZInfoCenterJsApi::checkAppUpdate(ZxWebViewJSContext &context)
{
    // One request follows the runs that this page starts; its end goes to the page's callback.
    auto *request = findChild<ZManualUpdateRequest *>();
    if (!request)
        request = new ZManualUpdateRequest(this);
    const QString callback = parseContextArgs(context, true).value("callback").toString();
    const bool base64 = context.property("isResultBase64").toBool();
    const ZManualUpdateRequest::Start start = request->start(QStringLiteral("startpage_about_more"), [] {
        const QStringList arguments{QStringLiteral("/from=manual"), QStringLiteral("/source=startpage_about_more"),
                                    QStringLiteral("/guid:%1").arg(QUuid::createUuid().toString(QUuid::WithBraces))};
        return os::startDetached(updaterExecutablePath(), arguments);
    });
    if (start == ZManualUpdateRequest::Start::Started && !callback.isEmpty()) {
        disconnect(request, &ZManualUpdateRequest::finished, this, nullptr);
        disconnect(request, &ZManualUpdateRequest::failureOutdated, this, nullptr);
        // A failure that a change of the feed made old goes from the page.
        connect(request, &ZManualUpdateRequest::failureOutdated, this, [this, callback, base64] {
            deliver(callback, {{"callstatus", "ok"}, {"result", QString()}}, base64);
        });
        connect(request, &ZManualUpdateRequest::finished, this,
                [this, callback, base64](bool succeeded, const QString &message) {
                    deliver(callback, {{"callstatus", succeeded ? "ok" : "error"}, {"result", message}}, base64);
                    // The page shows it beside the button, which keeps the keys.
                    os::announce(this, message);
                });
    }
    context.setResult("result", start == ZManualUpdateRequest::Start::Started);
    const QString message = ZManualUpdateRequest::describe(start);
    // A start that did not fail, as with no feed to check, is told as a note rather than an error.
    if (!message.isEmpty())
        context.setResult(ZManualUpdateRequest::isFailure(start) ? "errormsg" : "message", message);
    context.setResult("callstatus", "ok");
    os::announce(this, message);
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("ZInfoCenterJsApi::checkAppUpdate on click check update"));
}

void ZInfoCenterJsApi::openNetworkChecker(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "error");
    context.setResult("result", false);
    ZDrovCloudSvrProxy *cloud = cloudProxy();
    if (!cloud)
        return;
    int option = 0;
    if (!cloud->startDiagnosis(0, QStringLiteral("infocenter"), option, QString())) {
        ZxLoggerLite::writeInfo(Tag,
                                QStringLiteral("ZInfoCenterJsApi::openNetworkChecker launch diagnostictools failed."));
        return;
    }
    context.setResult("option", option);
    context.setResult("result", true);
    context.setResult("callstatus", "ok");
}

void ZInfoCenterJsApi::openLocalLocation(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "error");
    context.setResult("result", false);
    const QString path = QDir::toNativeSeparators(parseContextArgs(context, true).value("path").toString());
    if (path.isEmpty() || !QFileInfo(path).isDir() || !os::openFile(path))
        return;
    context.setResult("result", true);
    context.setResult("callstatus", "ok");
}

void ZInfoCenterJsApi::sendMail(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "error");
    context.setResult("result", false);
    const QVariantMap args = parseContextArgs(context, true);
    QString address = args.value("mailto").toString();
    if (address.isEmpty())
        address = zrt::zcmc::value(QStringLiteral("EmailInfo"), QStringLiteral("defMailto"));
    const QString subject = args.value("subject").toString();

    // Built from its parts, so that neither text can add recipients, headers or other query items.
    QUrl link;
    link.setScheme(QString::fromLatin1(MailScheme));
    link.setPath(address, QUrl::DecodedMode);
    if (!subject.isEmpty())
        link.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                      QUrl::StrictMode);
    if (link.isValid() && link.scheme() == QLatin1String(MailScheme) && os::openUrl(link)) {
        context.setResult("result", true);
        context.setResult("callstatus", "ok");
        return;
    }

    errno = 0;
    if (QClipboard *clipboard = qApp ? QApplication::clipboard() : nullptr) {
        clipboard->setText(address);
        const QString copied = tr("Mail Address has been copied to system Clipboard:") + QLatin1Char(' ') + address;
        QToolTip::showText(QCursor::pos(), dozovov::plainAutoText(copied));
        // The tip comes up under the pointer and the keys stay on the page's button: a screen reader hears it.
        os::announce(this, copied);
    }
    const int error = errno;
    context.setResult("result", false);
    context.setResult("callstatus", "error");
    context.setResult("errormsg", QStringLiteral("ShellExecute Error:%1").arg(error));
}

void ZInfoCenterJsApi::jsReloadCef(ZxWebViewJSContext &)
{
    emit sigReload();
}

void ZInfoCenterJsApi::onUpdate() {}

void ZInfoCenterJsApi::loginToCloud(ZxWebViewJSContext &context)
{
    context.setResult("callstatus", "error");
    context.setResult("result", false);
    ZDrovCloudSvrProxy *cloud = cloudProxy();
    if (!cloud || cloud->isLogined())
        return;
    context.setResult("callstatus", "ok");
    context.setResult("result", true);
    cloud->login(ZCloudSvrProxy::AdType::None, QString(), QString());
}

std::optional<QString> ZInfoCenterJsApi::callForTheSignedInUser(ZxWebViewJSContext &context, const QString &method,
                                                                const QString &slot, const QString &logName)
{
    context.setResult("callstatus", "error");
    ZDrovCloudSvrProxy *cloud = cloudProxy();
    if (!cloud) {
        context.setResult("errormsg", "no cloud service");
        return std::nullopt;
    }
    if (!cloud->isLogined()) {
        context.setResult("errormsg", "not logined");
        if (!logName.isEmpty())
            logInfo(QStringLiteral("%1, not logined").arg(logName));
        return std::nullopt;
    }
    const QString taskId = cloud->asyncCall(method, {}, this, slot);
    m_pendingCalls.insert(
        taskId, {context.getValue("callback", QString()).toString(), context.property("isResultBase64").toBool()});
    context.setResult("callstatus", "ok");
    return taskId;
}

void ZInfoCenterJsApi::getUserLoginStatus(ZxWebViewJSContext &context)
{
    const QString name = QStringLiteral("ZInfoCenterJsApi::getUserLoginStatus");
    logInfo(QStringLiteral("%1, enter").arg(name));
    if (showOfflinePageIfOffline()) {
        logInfo(QStringLiteral("%1, lumo offline").arg(name));
        return;
    }
    const std::optional<QString> taskId =
        callForTheSignedInUser(context, QStringLiteral("getUserVipInfo"), "onGetUserVipStatus", name);
    if (taskId)
        logInfo(QStringLiteral("%1, taskId=%2").arg(name, *taskId));
}

void ZInfoCenterJsApi::onGetUserVipStatus(bool ok, const QString &taskId, const ardo::lumo::ZRpcResponse &reply)
{
    const QString name = QStringLiteral("ZInfoCenterJsApi::onGetUserVipStatus");
    logInfo(QStringLiteral("%1, %2, enter").arg(name, taskId));
    if (!m_pendingCalls.contains(taskId)) {
        logInfo(QStringLiteral("%1, %2, no task").arg(name, taskId));
        return;
    }
    const PendingCallback pending = m_pendingCalls.take(taskId);
    if (pending.callback.isEmpty()) {
        logInfo(QStringLiteral("%1, %2, callBackFun empty").arg(name, taskId));
        return;
    }
    if (!jsObject()) {
        logInfo(QStringLiteral("%1, %2, not jsonObject").arg(name, taskId));
        return;
    }

    QJsonObject answer{{"callstatus", "error"}};
    QJsonObject details;
    bool loggedIn = true;
    if (ZDrovCloudSvrProxy *cloud = cloudProxy()) {
        if (!cloud->isLogined()) {
            answer.insert("errormsg", "not logined");
            loggedIn = false;
        } else {
            answer.insert("callstatus", "ok");
            ZLumoIpcLoginCache login;
            cloud->getUserLoginInfo(&login);
            const QString mode = readUserCenterSetting(login.userID, "loginMode", QString()).toString();
            const qint64 time = readUserCenterSetting(login.userID, "loginTime", 0).toLongLong();
            details.insert("login_info", QJsonObject{{"user_id", login.userID},
                                                     {"user_name", login.userName},
                                                     {"user_email", login.email},
                                                     {"user_phone", login.phoneNumber},
                                                     {"encrypt_ardosid", login.encryptArdoSid},
                                                     {"login_mode", mode},
                                                     {"login_time", time},
                                                     {"login_auth_device", false}});
        }
    }
    if (loggedIn) {
        if (!ok) {
            answer.insert("errormsg", "CloudService asyncCall failed");
        } else {
            const auto found = reply.values.find("vipInfo");
            const QByteArray text =
                found == reply.values.end() ? QByteArray() : QByteArray::fromStdString(found->second);
            const QJsonObject vipInfo = QJsonDocument::fromJson(text).object();
            if (!vipInfo.isEmpty() && vipInfo.value("vip").isObject())
                details.insert("vip_info", vipInfo.value("vip").toObject());
            else
                answer.insert("errormsg", "CloudService param lost");
        }
    }
    answer.insert("result", infoCenterJsonText(details));
    deliver(pending.callback, answer, pending.resultBase64);
    logInfo(QStringLiteral("%1, %2, bOk=%3").arg(name, taskId).arg(ok ? 1 : 0));
}

void ZInfoCenterJsApi::getRoamingSyncStatus(ZxWebViewJSContext &context)
{
    callForTheSignedInUser(context, QStringLiteral("getRoamingMode"), "onGetRoamingSyncStatus");
}

void ZInfoCenterJsApi::onGetRoamingSyncStatus(bool ok, const QString &taskId, const ardo::lumo::ZRpcResponse &reply)
{
    if (!m_pendingCalls.contains(taskId))
        return;
    const PendingCallback pending = m_pendingCalls.take(taskId);
    if (pending.callback.isEmpty() || !jsObject())
        return;
    QJsonObject answer{{"callstatus", "error"}, {"errormsg", "CloudService asyncCall failed"}};
    if (ok) {
        const auto found = reply.values.find("roamingmode");
        answer = {{"callstatus", "ok"}, {"result", found != reply.values.end() && found->second == "auto"}};
    }
    deliver(pending.callback, answer, pending.resultBase64);
}

void ZInfoCenterJsApi::addEventListener(ZxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context, true);
    const QString listener = args.value("listener").toString();
    const QString eventName = args.value("eventName").toString();
    bool registered = false;
    if (!listener.isEmpty()) {
        for (const ListenerRow &row : ListenerRows) {
            if (eventName.compare(QLatin1String(row.eventName), Qt::CaseInsensitive) == 0) {
                m_eventListeners.insert(row.kind, {listener, eventName});
                registered = true;
                break;
            }
        }
    }
    context.setResult("callstatus", true);
    context.setResult("result", registered ? "ok" : "error");
}

void ZInfoCenterJsApi::pushEvent(ListenerKind kind, const QString &relates)
{
    const QString name = QStringLiteral("ZInfoCenterJsApi::onLoginStatusChanged");
    const bool logged = kind == LoginStatus;
    if (logged)
        logInfo(QStringLiteral("%1, enter").arg(name));
    if (!jsObject()) {
        if (logged)
            logInfo(QStringLiteral("%1, no jsobject").arg(name));
        return;
    }
    if (!m_eventListeners.contains(kind)) {
        if (logged)
            logInfo(QStringLiteral("%1, no LET_LoginStatus").arg(name));
        return;
    }
    const QString callback = m_eventListeners.value(kind).listener;
    if (callback.isEmpty()) {
        if (logged)
            logInfo(QStringLiteral("%1, no strCallbackFunc").arg(name));
        return;
    }
    QJsonObject event{{"relates", QJsonArray{relates}}};
    if (ZDrovCloudSvrProxy *cloud = cloudProxy())
        event.insert("login_status", cloud->isLogined());
    const QString text = infoCenterJsonText(event);
    jsObject()->callbackToJS(callback, text, false);
    if (logged)
        logInfo(QStringLiteral("%1, jsonResult=%2").arg(name, text));
}

void ZInfoCenterJsApi::onLoginStatusChanged()
{
    pushEvent(LoginStatus, QStringLiteral("getUserLoginStatus"));
}

void ZInfoCenterJsApi::onUserRelatedInfoChanged()
{
    pushEvent(UserRelatedInfo, QStringLiteral("getRoamingSyncStatus"));
}

void ZInfoCenterJsApi::onUserVipInfoUpdate()
{
    pushEvent(UserVipInfo, QStringLiteral("getUserLoginStatus"));
}
