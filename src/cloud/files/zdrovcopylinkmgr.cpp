#include "zdrovcopylinkmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zcloudanswerlimit.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zlitetoastwidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

namespace {

// What the toast says by its look; the operation says what its button does.
enum ToastMessage { ErrorToast = 2, CopiedToast = 4 };
enum ToastIcon { NoticeIcon = 2, FailureIcon = 3, CopiedIcon = 5 };
enum ToastOperation { NoOperation = 0, StartCollaboration = 1, ModifyPermissions = 2 };

constexpr int ToastShowUpMs = 100;
constexpr int ToastStayMs = 3000;
constexpr int ToastTop = 110;
constexpr char OperationProperty[] = "opType";
constexpr int GrantedRight = 1;

enum class LinkScope { None = 0, Anyone = 1, Company = 2, Specified = 3 };

ardo::lumo::LumoIpcArg lumoIpcArg(const char *method, const QMap<QString, QString> &arguments)
{
    ardo::lumo::LumoIpcArg record;
    record.method = method;
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it)
        record.argMap[it.key().toStdString()] = it.value().toStdString();
    return record;
}

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

zacctoutsdk::IAccount *currentAccount()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    return sdk ? sdk->getAccount() : nullptr;
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

int integer(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toInt();
}

QJsonObject responseOf(const ardo::lumo::LumoIpcResult &result)
{
    const auto response = result.resultMap.find("response");
    if (response == result.resultMap.end())
        return {};
    return JsonHelper::convertStringToQJson(QString::fromStdString(response->second));
}

bool succeeded(bool ok, const ardo::lumo::LumoIpcResult &result)
{
    return ok && result.state == 0;
}

ZLiteToastWidget::MessageType messageTypeOf(int type)
{
    return type == CopiedToast ? ZLiteToastWidget::SuccessMessage : ZLiteToastWidget::ErrorMessage;
}

ZLiteToastWidget::MessageType iconTypeOf(int type)
{
    switch (type) {
    case NoticeIcon:
        return ZLiteToastWidget::InformationMessage;
    case CopiedIcon:
        return ZLiteToastWidget::SuccessMessage;
    default:
        return ZLiteToastWidget::ErrorMessage;
    }
}

/// The link on the online-documents address, with the path that the service gave.
QString rebasedLink(const QString &link)
{
    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    if (!domains)
        return link;
    QUrl base(domains->getDomainUrl(QStringLiteral("nimbra_api_spec")));
    const QString written = base.toString();
    if ((written.startsWith(QLatin1String("https")) && base.port() == 443)
        || (written.startsWith(QLatin1String("http")) && base.port() == 80))
        base.setPort(-1);
    const QString baseText = base.toString();
    // The path as it was sent: decoded, an escaped "#", "?" or "/" would change where the link leads.
    return baseText.isEmpty() ? link : baseText + QUrl(link).path(QUrl::FullyEncoded);
}

} // namespace

ZDrovCopyLinkMgr *ZDrovCopyLinkMgr::instance()
{
    static ZDrovCopyLinkMgr *const manager = new ZDrovCopyLinkMgr;
    return manager;
}

IDrovCopyLinkMgr *ZDrovCopyLinkMgrIns::instance()
{
    return ZDrovCopyLinkMgr::instance();
}

bool copylink::isCompanyAccount()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account && account->companyId().toULongLong() != 0;
}

bool isCopyLinkUnified()
{
    return zrt::zcmc::support(QStringLiteral("ShareUnified")) && !copylink::isCompanyAccount();
}

void ZDrovCopyLinkMgr::copyCloudFileLink(QObject *owner, const QString &fileId, const QString &groupId, const QString &)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (fileId.isEmpty() || !cloud)
        return;
    if (!cloud->isLogined()) {
        cloud->login(ZCloudSvrProxy::AdType::None, QString(), QString());
        return;
    }
    reset(owner);
    m_fileId = fileId;
    m_groupId = groupId;
    requestFileInfo();
}

void ZDrovCopyLinkMgr::copyLocalFileLink(QObject *owner, const QString &path)
{
    if (path.isEmpty())
        return;
    reset(owner);
    m_localPath = path;
    m_fileName = QFileInfo(path).completeBaseName();
    m_openShareByCopyLink = true;
    openShare();
    postCopyLinkEvent("localfile", QFileInfo(path).suffix(), QString(), "filecreator", "toastdelaytolocal");
}

bool ZDrovCopyLinkMgr::requestCloudLinkThenOpen(const QString &fileId)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (fileId.isEmpty() || !cloud)
        return false;
    // A later request takes the place of one still waiting: only the file asked for last is opened.
    if (!m_openCallId.isEmpty())
        cloud->cancelCall(m_openCallId);
    m_openCallId = cloud->lumoIpcCall(lumoIpcArg("getFileInfoV5", {{"fileId", fileId}, {"widthLink", "true"}}), this,
                                      "slot_requestCloudLinkThenOpen");
    if (!m_openAnswerLimit)
        m_openAnswerLimit = newAnswerLimit(&ZDrovCopyLinkMgr::onOpenAnswerLimit);
    m_openAnswerLimit->start();
    return true;
}

void ZDrovCopyLinkMgr::reset(QObject *owner)
{
    m_owner = owner;
    m_fileId.clear();
    m_groupId.clear();
    m_localPath.clear();
    m_fileName.clear();
    m_linkUrl.clear();
    m_groupType.clear();
    m_isCompanyFile = false;
    m_canManage = false;
    m_isCreator = false;
    m_openShareByCopyLink = false;
    m_pendingCallId.clear();
    if (m_answerLimit)
        m_answerLimit->stop();
}

void ZDrovCopyLinkMgr::callLumoIpc(const ardo::lumo::LumoIpcArg &record, const char *slot)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    m_pendingCallId =
        cloud->asynCallEx(QStringLiteral("lumoIpcCall"), QVariant::fromValue(record), this, QString::fromLatin1(slot));
    if (!m_answerLimit)
        m_answerLimit = newAnswerLimit(&ZDrovCopyLinkMgr::onAnswerLimit);
    m_answerLimit->start();
}

QTimer *ZDrovCopyLinkMgr::newAnswerLimit(void (ZDrovCopyLinkMgr::*onLimit)())
{
    auto *limit = new QTimer(this);
    limit->setSingleShot(true);
    limit->setTimerType(Qt::PreciseTimer);
    limit->setInterval(cloudanswer::LimitMs);
    connect(limit, &QTimer::timeout, this, onLimit);
    return limit;
}

void ZDrovCopyLinkMgr::onAnswerLimit()
{
    if (m_pendingCallId.isEmpty())
        return;
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->cancelCall(m_pendingCallId);
    // Its answer, should it come, is a stale one.
    m_pendingCallId.clear();
    showToast(toastParentWindow(), ErrorToast, FailureIcon,
              cloudanswer::noAnswerText() + QStringLiteral(". ") + tr("The link was not copied."), QString(),
              NoOperation);
}

void ZDrovCopyLinkMgr::onOpenAnswerLimit()
{
    if (m_openCallId.isEmpty())
        return;
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->cancelCall(m_openCallId);
    // The user has been told that the file did not open: a link that comes after this opens nothing.
    m_openCallId.clear();
    showToast(toastParentWindow(), ErrorToast, FailureIcon,
              cloudanswer::noAnswerText() + QStringLiteral(". ") + tr("The file was not opened."), QString(),
              NoOperation);
}

void ZDrovCopyLinkMgr::requestFileInfo()
{
    callLumoIpc(lumoIpcArg("getFileInfoV5",
                           {{"fileId", m_fileId}, {"from", "preview"}, {"include", "group"}, {"widthLink", "true"}}),
                "slot_getMetaData");
}

void ZDrovCopyLinkMgr::requestCompanyFilePermission()
{
    callLumoIpc(lumoIpcArg("getCompanyFilePermission", {{"fileId", m_fileId}, {"groupId", m_groupId}}),
                "slot_getCompanyFilePermission");
}

void ZDrovCopyLinkMgr::requestShareInfo()
{
    callLumoIpc(lumoIpcArg("getShareInfoByIdV5", {{"id", m_fileId}}), "slot_getShareInfo");
}

void ZDrovCopyLinkMgr::slot_getMetaData(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result)
{
    QJsonObject root;
    if (!takeAnswer(ok, callId, result, &root))
        return;
    const QJsonObject fileInfo = root.value("fileinfo").toObject();
    // A service that tells nothing of the file has refused it: there is no link to copy, and the user is told so. An
    // answer about another file is a stale one and is dropped.
    if (fileInfo.isEmpty()) {
        showCopyFailedToast();
        return;
    }
    if (text(fileInfo, "fileid") != m_fileId)
        return;

    const QJsonObject linkInfo = root.value("linkinfo").toObject();
    const QJsonObject acl = root.value("user_acl").toObject();
    const QJsonObject groupInfo = root.value("groupinfo").toObject();
    m_groupId = text(fileInfo, "groupid");
    m_fileName = text(fileInfo, "fname");
    m_linkUrl = text(fileInfo, "link_url");
    m_groupType = text(groupInfo, "type");
    m_isCompanyFile = text(groupInfo, "corpid").toULongLong() != 0;
    m_canManage = integer(acl, copylink::isCompanyAccount() ? "manage_link" : "share") == GrantedRight;
    const QJsonObject creator = fileInfo.value("creator").toObject();
    if (!creator.isEmpty()) {
        const zacctoutsdk::IAccount *account = currentAccount();
        m_isCreator = text(creator, "id") == (account ? account->userId() : QString());
    }

    if (m_groupType == QLatin1String("secret")) {
        showToast(toastParentWindow(), ErrorToast, NoticeIcon,
                  tr("Private folder documents do not allow copying links"), QString(), NoOperation);
    } else if (!linkInfo.isEmpty()) {
        if (m_isCompanyFile)
            requestCompanyFilePermission();
        else
            requestShareInfo();
    } else if (zrt::zcmc::support(QStringLiteral("ShareUnified")) && !copylink::isCompanyAccount() && m_canManage) {
        m_openShareByCopyLink = true;
        openShare();
    } else {
        QString toastText;
        if (m_groupType == QLatin1String("corpnormal"))
            toastText = tr("The link has been copied and is currently only accessible to the team");
        else if (m_groupType == QLatin1String("normal"))
            toastText = tr("The link has been copied and is currently only accessible to sharing member");
        else if (m_canManage)
            toastText = tr("The link has been copied and is currently only accessible to you");
        else
            toastText = tr("The link has been copied and is currently only accessible to the creator");
        copyLinkToClipboard(m_linkUrl, m_fileName, toastText, false);
    }
}

void ZDrovCopyLinkMgr::slot_getCompanyFilePermission(bool ok, const QString &callId,
                                                     const ardo::lumo::LumoIpcResult &result)
{
    QJsonObject root;
    if (!takeAnswer(ok, callId, result, &root))
        return;
    if (!root.value("exist").toBool())
        return;
    const QJsonObject perm = root.value("perm").toObject();
    QString suffix = text(perm, "compound_name");
    QString scope;
    switch (LinkScope(integer(perm, "subject_id"))) {
    case LinkScope::Anyone:
        scope = tr("anyone");
        break;
    case LinkScope::Company:
        scope = tr("members of this company");
        break;
    case LinkScope::Specified:
        scope = tr("specify users only");
        suffix = tr("accessible");
        break;
    default:
        break;
    }
    if (!m_canManage && m_groupType == QLatin1String("corpnormal")) {
        scope = tr("team members only");
        suffix = tr("accessible");
    }
    const QString toastText = QStringLiteral("%1%2%3").arg(tr("The link has been copied, currently"), scope, suffix);
    copyLinkToClipboard(m_linkUrl, m_fileName, toastText, true);
}

void ZDrovCopyLinkMgr::slot_getShareInfo(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result)
{
    QJsonObject root;
    if (!takeAnswer(ok, callId, result, &root))
        return;
    static const QMap<QString, QString> ranges{{"anyone", tr("anyone")},
                                               {"company", tr("members of this company")},
                                               {"specify", tr("specify users only")},
                                               {"share", tr("share members only")}};
    static const QMap<QString, QString> permissions{{"read", tr("available to view")},
                                                    {"write", tr("editable")},
                                                    {"comment", tr("can comment")},
                                                    {"access", tr("accessible")}};

    const QJsonObject fileInfo = root.value("fileinfo").toObject();
    QJsonObject link = root.value("clink").toObject();
    if (link.isEmpty())
        link = root.value("linkinfo").toObject();
    const QString name = text(fileInfo, "fname");
    const QString url = text(link, "link_url");
    QString range = text(link, "ranges");
    QString permission = text(link, "link_permission");
    if (text(link, "status") == QLatin1String("close")) {
        range = QStringLiteral("specify");
        permission = QStringLiteral("access");
    }
    if (!m_canManage && m_groupType == QLatin1String("normal")) {
        range = QStringLiteral("share");
        permission = QStringLiteral("access");
    }

    QString permissionText = permissions.value(permission);
    // Further permissions, where a reply lists them, are joined to the first.
    for (const QJsonValue &key : link.value(QString()).toArray()) {
        const QString further = permissions.value(key.toString());
        if (!further.isEmpty())
            permissionText += tr("and") + further;
    }
    const QString toastText =
        QStringLiteral("%1%2%3").arg(tr("The link has been copied, currently"), ranges.value(range), permissionText);
    copyLinkToClipboard(url, name, toastText, true);
}

void ZDrovCopyLinkMgr::slot_requestCloudLinkThenOpen(bool ok, const QString &callId,
                                                     const ardo::lumo::LumoIpcResult &result)
{
    if (callId.isEmpty() || callId != m_openCallId)
        return;
    m_openCallId.clear();
    m_openAnswerLimit->stop();
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    if (succeeded(ok, result) && sdk) {
        const QString url = text(responseOf(result).value("fileinfo").toObject(), "link_url");
        if (!url.isEmpty() && sdk->openUrl(url))
            return;
    }
    showToast(toastParentWindow(), ErrorToast, FailureIcon, tr("Failed to open the file. Try again later."), QString(),
              NoOperation);
}

void ZDrovCopyLinkMgr::copyLinkToClipboard(QString link, const QString &name, const QString &toastText, bool shared)
{
    // Without a link the clipboard would get a bare address that opens no file.
    if (link.isEmpty()) {
        showCopyFailedToast();
        return;
    }
    const QString fileState = shared ? QStringLiteral("fileshared") : QStringLiteral("filenoteshared");
    const QString fileType = QFileInfo(m_fileName).suffix();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        postCopyLinkEvent(fileState, fileType, m_fileId, fileCreatorValue(), "copyfail");
        return;
    }
    link = rebasedLink(link);
    clipboard->setText(tr("[tolvane document]") + ' ' + QFileInfo(name).completeBaseName() + '\n' + link);

    QString buttonText;
    int operation = NoOperation;
    if (m_canManage) {
        buttonText = shared ? tr("Modify permissions") : tr("Start collaboration");
        operation = shared ? ModifyPermissions : StartCollaboration;
    }
    showToast(toastParentWindow(), CopiedToast, CopiedIcon, toastText, buttonText, operation);
    postCopyLinkEvent(fileState, fileType, m_fileId, fileCreatorValue(), "showtoast");
}

QWidget *ZDrovCopyLinkMgr::toastParentWindow() const
{
    if (ZDrovMainWindow *window = m_owner ? ZDrovApplication::findRelativeDrovMainWindow(m_owner) : nullptr)
        return window;
    return drovApp ? drovApp->currentDrovMainWindow() : nullptr;
}

void ZDrovCopyLinkMgr::showToast(QWidget *parent, int messageType, int iconType, const QString &text,
                                 const QString &buttonText, int operationType)
{
    if (!parent)
        return;
    if (m_toast && m_toast->isVisible())
        m_toast->close();
    if (!m_toast) {
        m_toast = new ZLiteToastWidget(parent, Qt::Tool);
        m_toast->setShowUpDuration(ToastShowUpMs);
        m_toast->setShowStayDuration(ToastStayMs);
        connect(m_toast, &ZLiteToastWidget::operationButtonClicked, this, &ZDrovCopyLinkMgr::slot_toastBtnClicked);
    }
    m_toast->setMessageType(messageTypeOf(messageType));
    m_toast->setIconType(iconTypeOf(iconType));
    m_toast->setDefaultText(text);
    m_toast->setOperationButtonText(buttonText);
    m_toast->setProperty(OperationProperty, operationType);
    m_toast->show(parent, Qt::AlignTop | Qt::AlignHCenter);
    m_toast->move(
        parent->mapToGlobal(QPoint(parent->width() / 2 - m_toast->width() / 2, ZLiteStyle::scaled(ToastTop))));
    m_toast->setFollowAnchor(false);
}

void ZDrovCopyLinkMgr::showCopyFailedToast()
{
    showToast(toastParentWindow(), ErrorToast, FailureIcon, tr("Failed to copy link"), QString(), NoOperation);
}

bool ZDrovCopyLinkMgr::takeAnswer(bool ok, const QString &callId, const ardo::lumo::LumoIpcResult &result,
                                  QJsonObject *root)
{
    if (callId.isEmpty() || callId != m_pendingCallId)
        return false;
    if (m_answerLimit)
        m_answerLimit->stop();
    *root = responseOf(result);
    if (!succeeded(ok, result)) {
        showCopyFailedToast();
        return false;
    }
    return true;
}

void ZDrovCopyLinkMgr::slot_toastBtnClicked()
{
    auto *toast = qobject_cast<ZLiteToastWidget *>(sender());
    if (!toast)
        return;
    const int operation = toast->property(OperationProperty).toInt();
    toast->close();
    if (operation == StartCollaboration) {
        postToastClickEvent("beginshare");
        openShare();
    } else if (operation == ModifyPermissions) {
        postToastClickEvent("editauth");
        showShareDialog();
    }
}

void ZDrovCopyLinkMgr::openShare()
{
    if (auto *subPage = qobject_cast<ZDrovArdoSubPage *>(m_owner.data()))
        subPage->docShareLink(m_openShareByCopyLink ? QStringLiteral("openShareByCopyLink")
                                                    : QStringLiteral("copylink"));
    else
        showShareDialog();
}

void ZDrovCopyLinkMgr::showShareDialog()
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    ardo::lumo::ShowFileShareDlgArg record;
    record.fileId = m_fileId.toStdString();
    record.appName = zrt::appName().toStdString();
    record.filePath = m_localPath.toStdString();
    record.fileName = m_fileName.toStdString();
    record.fileSize = 0;
    record.lastModifyTime = 0;
    record.firstShowSetting = false;
    record.tabId = 0;
    record.__set_extraParam({{"opSource", "lumo"}, {"entrance", "tabrclickmenu"}});
    record.__set_groupId(m_groupId.toStdString());
    cloud->showFileShareDlg(record);
}

QString ZDrovCopyLinkMgr::fileCreatorValue() const
{
    return m_isCreator ? QStringLiteral("filecreator") : QStringLiteral("fileparicipant");
}

void ZDrovCopyLinkMgr::postCopyLinkEvent(const QString &fileState, const QString &fileType, const QString &fileId,
                                         const QString &fileCreator, const QString &toastState)
{
    if (!drovApp)
        return;
    ZDcInfoC::instance()->postGeneralEvent("workspace_copylink", {{"filestate", fileState},
                                                                  {"filetype", fileType},
                                                                  {"fileid", fileId},
                                                                  {"filecreator", fileCreator},
                                                                  {"toststate", toastState}});
}

void ZDrovCopyLinkMgr::postToastClickEvent(const QString &accessType)
{
    if (!drovApp)
        return;
    ZDcInfoC::instance()->postGeneralEvent("workspace_copylinktoast",
                                           {{"action", "clicktoast"}, {"acesstype", accessType}});
}
