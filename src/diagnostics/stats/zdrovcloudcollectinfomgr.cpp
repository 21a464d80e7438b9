#include "zdrovcloudcollectinfomgr.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/iznewclouddocswitch.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QDateTime>

namespace {

constexpr char Unknown[] = "unknown";

QString docCreateCloudStatusKey(const QString &userId)
{
    return QString("ardooffice/common/newclouddoc") + "/" + userId + "/" + "sendDocCreateCloudStatusTime";
}

QString accountIdentity(const zacctoutsdk::IAccount *account)
{
    switch (account ? account->accountType() : 0) {
    case 1:
        return "personal";
    case 2:
        return "company";
    case 3:
        return "combination";
    default:
        return Unknown;
    }
}

const zacctoutsdk::IAccount *currentAccount()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    return sdk ? sdk->getAccount(QString()) : nullptr;
}

} // namespace

QString cachedCloudUserId()
{
    static QString userId;
    if (userId.isEmpty())
        userId = zrt::ZArdoCloudSettings().value("userinfo/userid").toString();
    return userId;
}

ZDrovCloudCollectInfoMgr::ZDrovCloudCollectInfoMgr(QObject *parent)
    : QObject(parent)
{
}

void ZDrovCloudCollectInfoMgr::post(const QString &name, const QHash<QString, QString> &fields)
{
    if (drovApp && drovApp->getDcInfo())
        drovApp->getDcInfo()->postGeneralEvent(name, fields, ZDcProbability::All);
}

bool ZDrovCloudCollectInfoMgr::isLegacy2DcInfoCollectEnable()
{
    static const bool enabled = zrt::ZCommonSettings().value("2019icdisable", 0).toInt() == 0;
    return enabled;
}

QString ZDrovCloudCollectInfoMgr::toDcOpenSrc(const QString &position)
{
    static const QHash<QString, QString> names = {
        {"startpagerecentlist", "startpage_recentlist"},  {"recentList", "recent_list"},
        {"startpagefilelist", "startpage_filelist"},      {"startpagesearch", "startpage_search"},
        {"clouddriver_FileList", "clouddriver_filelist"}, {"clouddriver_Activity", "clouddriver_activity"},
        {"clouddriver_Search", "clouddriver_search"},     {"clouddriver_download", "clouddriver_download"},
    };
    return names.value(position);
}

void ZDrovCloudCollectInfoMgr::sendLoginReport(const QString &userId, bool today)
{
    const QString appName = QCoreApplication::applicationName();
    post("account_logincounts",
         {{"userid", userId}, {"appname", appName}, {"startstate", today ? "today" : "notToday"}});
    if (!ZDcInfoCDetail::isFirebasePlatform())
        return;
    const zrt::ZArdoCloudSettings cloud;
    post("feature_loginreport", {{"today", today ? "true" : "false"},
                                 {"user_type", cloud.value("usertype", 0).toString()},
                                 {"vip_type", zrt::ZArdoCloudSafeSettings().value("usertype_ostrel", 0).toString()},
                                 {"src", cloud.value("detailLoginSrc", Unknown).toString()},
                                 {"autologin", cloud.value("autoLogin", Unknown).toString()},
                                 {"type", cloud.value("last_login_type_string", Unknown).toString()},
                                 {"uid", userId},
                                 {"module", appName}});
}

void ZDrovCloudCollectInfoMgr::sendNativeLogin(const QString &source, const QString &buttonName)
{
    post("account_loginpage_btnclick", {{"button_name", buttonName}, {"source", source}});
}

bool ZDrovCloudCollectInfoMgr::shouldSendDocCreateCloudStatus()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    if (!account || !account->isLogined())
        return false;
    const QString key = docCreateCloudStatusKey(account->userId());
    const QVariant stored = zrt::zcc::value(key);
    const QDateTime now = QDateTime::currentDateTime();
    if (stored.isValid()) {
        const QDate last = QDateTime::fromSecsSinceEpoch(stored.toLongLong()).date();
        if (last.daysTo(now.date()) < 1)
            return false;
    }
    zrt::zcc::setValue(key, static_cast<quint64>(now.toSecsSinceEpoch()));
    return true;
}

void ZDrovCloudCollectInfoMgr::sendDocCreateCloudStatusInfo()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !shouldSendDocCreateCloudStatus())
        return;
    const IZNewCloudDocSwitch *newCloudDocs = cloud->getNewCloudDocSwitch();
    post("doc_create_cloud_status", {{"motion", "login"},
                                     {"identity", accountIdentity(currentAccount())},
                                     {"switch_status", newCloudDocs ? (newCloudDocs->isOn() ? "1" : "0") : QString()}});
}

void ZDrovCloudCollectInfoMgr::sendFileAssoInfo()
{
    const zrt::ZOfficeMarrelSettings settings;
    QHash<QString, QString> fields;
    if (const QString source = settings.value("Pdfgrab/source").toString(); !source.isEmpty())
        fields.insert("source", source);
    fields.insert("pdfasso", settings.value("Pdfgrab/p1").toULongLong() != 0 ? "true" : "false");
    post("pdf_basicfunc_pdfasso_userintention", fields);
}

void ZDrovCloudCollectInfoMgr::sendCooperationFileOpen(const QString &action)
{
    post("cloud_openfile_cooperation", {{"action", action}});
}

void ZDrovCloudCollectInfoMgr::sendCloudFileOpen(const QString &, const QString &position, const QString &,
                                                 ZDrovCollectInfoHelper::VIRTUAL_TYPE)
{
    post("cloud_clientfunctions_openfile", {{"position", toDcOpenSrc(position)}});
}

void ZDrovCloudCollectInfoMgr::sendDownProhibitedFileOpen()
{
    post("cloud_forbiddownload_file", {{"action", "openfile"}});
}

void ZDrovCloudCollectInfoMgr::sendLumoCheckFailedCollectInfo(const QStringList &list)
{
    // Both are extra login events, which only an edition that wants those gets.
    if (list.isEmpty() || !ZDcInfoCDetail::isFirebasePlatform())
        return;
    if (list.first().compare("lumo_error_show", Qt::CaseInsensitive) == 0)
        post("login_lumo_error_show", {});
    else
        post("login_lumo_error_click", {{"close_type", list.first()}});
}

void ZDrovCloudCollectInfoMgr::sendStartPageCollectInfo(const QString &name, const QHash<QString, QString> &fields)
{
    post(name, fields);
}

// The statistics service keeps no numbers of its own beside the fields.
void ZDrovCloudCollectInfoMgr::sendPdfCollectInfo(const QString &name, QHash<QString, QString> &fields, uint, uint)
{
    post(name, fields);
}

void ZDrovCloudCollectInfoMgr::SendPdfGeneralEvent(const QString &name, const QString &key, const QString &value)
{
    post(name, {{key, value}});
}
