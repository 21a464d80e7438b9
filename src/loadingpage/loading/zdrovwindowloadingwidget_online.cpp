#include "zdrovwindowloadingwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfiledownload.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovcloudcollectinfomgr.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "loadinghelpers.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "os/programs.h"
#include "pages/model/zdrovpage.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "zdrovringsprogressbar.h"
#include "zrt/zcmc.h"

#include <QDataStream>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace {

const QString OnlinePageLink = QStringLiteral("plugin://pageCloudDocs?url=");
// The module of the cloud-documents page, which shows a document online.
const QString CloudDocsModule = QStringLiteral("zclouddocs");
// The failure's code of a file that the account may not read.
const QString PermissionDeniedCode = QStringLiteral("8");
/// What the cloud file download reports for a download that no signed-in account may start.
const QString SignedOutCode = QStringLiteral("unlogined");

/// Keeps "&", "=" and "#" in a value from adding or cutting keys of the address.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

/// The international edition reports the opens that come from the cloud drive's own page.
bool reportsDriveOpens(const LoadingInfo &info)
{
    return info.from == "vodavevi" && drovApp->getDcInfo() && ZDcInfoCDetail::isFirebasePlatform();
}

void postDriveOpen(const LoadingInfo &info, const QString &path, const QString &value)
{
    dozovov::postEvent("feature_docs_open", {{"fileid", info.cloudInfo.fileId},
                                             {"type", appNameOfFile(path)},
                                             {"src", "vodavevi_openwithardo"},
                                             {"value", value}});
}

QString domain(const QString &key)
{
    const ZDomainMgr *domains = drovApp->getDomainMgr();
    return domains ? domains->getDomainUrl(key) : QString();
}

/// The document's page of the cloud, for a file that may not be downloaded.
QString prohibitedDocumentAddress(const LoadingInfo &info)
{
    const QString fileId = info.cloudInfo.fileId;
    if (reportsDriveOpens(info)) {
        const QString base = domain("nimbra_api_spec");
        return base + (base.endsWith('/') ? "p/" : "/p/") + fileId;
    }
    const QString nimbra = domain("nimbra");
    if (nimbra.endsWith('/'))
        return nimbra + "p/" + fileId;
    return domain("nimbra_api_spec") + "/p/" + fileId;
}

/// The document's page of the cloud, for a file that is edited together online.
QString joinedDocumentAddress(const LoadingInfo &info)
{
    const ZDomainMgr *domains = drovApp->getDomainMgr();
    if (zrt::zcmc::support("IntranetVersion") && domains && domains->isIntranet())
        return domain("drive") + "/view/p/" + info.cloudInfo.fileId;
    return domain("nimbra_api_spec") + "/p/" + info.cloudInfo.fileId;
}

QString versionItem(const LoadingInfo &info)
{
    return info.requestedVersion ? QString("&version=%1").arg(info.requestedVersion) : QString();
}

QString suffixItem(const LoadingInfo &info)
{
    return "&suffix=" + encoded(QFileInfo(info.cloudInfo.fileName).suffix());
}

QString prohibitedDownloadAddress(const LoadingInfo &info)
{
    return OnlinePageLink + encoded(prohibitedDocumentAddress(info)) + versionItem(info)
           + "&fileid=" + encoded(info.cloudInfo.fileId) + "&downprohibited=1" + suffixItem(info);
}

QString joinOnlineAddress(const LoadingInfo &info, bool finalised)
{
    const QString document = joinedDocumentAddress(info);
    const QString entered = document + "?pcEnter=" + (finalised ? "documentfinal" : "joinonline");
    return OnlinePageLink + encoded(document)
           + "&base64url=" + encoded(QString::fromLatin1(entered.toUtf8().toBase64()))
           + "&fileid=" + encoded(info.cloudInfo.fileId) + "&downprohibited=1" + suffixItem(info) + versionItem(info);
}

/// What the opening code reads for the address: where the open comes from.
QVariantMap onlineOpenArgs(const QString &address)
{
    QByteArray options;
    QDataStream stream(&options, QIODevice::WriteOnly);
    stream << QVariantMap{{"from", "zdrovloadingpage"}};
    return {{os::pathKey(address), options}};
}

ZDrovCentralSubPages *currentSubPageList()
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    return area ? area->subPages() : nullptr;
}

} // namespace

LoadingInfo *ZDrovWindowLoadingWidget::recordOfFile(const QString &fileId, int *id)
{
    for (auto each = m_mapInfo.begin(); each != m_mapInfo.end(); ++each) {
        if (each->cloudInfo.fileId == fileId) {
            if (id)
                *id = each.key();
            return &*each;
        }
    }
    return nullptr;
}

void ZDrovWindowLoadingWidget::onStartDownFinished(const QString &, const QString &docPath, qint64 startTime,
                                                   const QString &fileId, const QString &cachePath,
                                                   const QString &permission, qint64 fileVersion)
{
    LoadingInfo *info = recordOfFile(fileId);
    if (!info)
        return;
    info->startTime = startTime;
    info->docPath = docPath;
    // The copy that is on this machine already, which a download that fails leaves as it was, unless the service
    // names an older version's copy: the link to the cached copy offers it.
    info->cloudInfo.fileCachePath = cachePath.isEmpty() ? docPath : cachePath;
    info->cloudInfo.fileVersion = fileVersion;
    if (info->permission.isEmpty())
        info->permission = permission;
    if (reportsDriveOpens(*info))
        postDriveOpen(*info, docPath, "success");
}

void ZDrovWindowLoadingWidget::onDownloadPermissionDenied(const QString &fileId)
{
    int id = 0;
    LoadingInfo *info = fileId.isEmpty() ? nullptr : recordOfFile(fileId, &id);
    if (!info)
        return;
    // Without the module of the online page there is nothing to open in the tab's place: the tab says why the file
    // does not open, and Retry asks again, as once its owner has shared it.
    if (!QFileInfo::exists(os::libraryPath(CloudDocsModule))) {
        ZxLoggerLite::writeWarning(QStringLiteral("ZDrovWindowLoadingWidget"),
                                   QStringLiteral("the account may not open cloud file %1").arg(fileId));
        info->errorCode = PermissionDeniedCode;
        return downloadFailed(id, permissionDeniedText(info->cloudInfo.displayName()));
    }
    if (!currentSubPageList())
        return;
    const QString address = prohibitedDownloadAddress(*info);
    if (reportsDriveOpens(*info))
        postDriveOpen(*info, info->cloudInfo.fileName, "onlineopen");
    replaceTabsWithOnlinePage(id, address, false);
}

QString ZDrovWindowLoadingWidget::permissionDeniedText(const QString &name)
{
    return tr("The account signed in may not open %1: its owner has not shared it. Ask the owner to share it with you, "
              "or sign in with an account that may open it, and retry.")
        .arg(name);
}

void ZDrovWindowLoadingWidget::openCloudDocOnline(const QString &fileId, bool finalised)
{
    int id = 0;
    const LoadingInfo *info = fileId.isEmpty() ? nullptr : recordOfFile(fileId, &id);
    if (!info || !currentSubPageList())
        return;
    replaceTabsWithOnlinePage(id, joinOnlineAddress(*info, finalised), true);
    if (ZDrovCloudCollectInfoMgr *collector = drovApp->getCloudCollectInfoMgr())
        collector->sendCooperationFileOpen("limit_multiedit");
}

void ZDrovWindowLoadingWidget::replaceTabsWithOnlinePage(int id, const QString &address, bool everyTab)
{
    ZDrovCentralSubPages *list = currentSubPageList();
    if (!m_pendingOnlineOpens.contains(id))
        m_pendingOnlineOpens.insert(id, {address, onlineOpenArgs(address)});
    connect(list, &ZDrovSubPages::subPageRemoved, this, &ZDrovWindowLoadingWidget::on_subPages_subPageRemoved,
            Qt::UniqueConnection);

    QList<QPointer<ZDrovArdoSubPage>> matching;
    for (int index = 0; index < list->count(); ++index) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(list->subPageAt(index));
        if (document && document->documentID() == id) {
            matching << document;
            if (!everyTab)
                break;
        }
    }
    // Closing a tab changes the list, so the tabs are gathered first.
    for (const QPointer<ZDrovArdoSubPage> &document : matching) {
        if (!document)
            continue;
        ZDrovPage *page = document->page();
        if (page && page->isLoading())
            connect(page, &ZDrovPage::loadingChanged, this, &ZDrovWindowLoadingWidget::on_page_loadingChanged,
                    Qt::UniqueConnection);
        else
            document->close();
    }
}

void ZDrovWindowLoadingWidget::on_page_loadingChanged(bool loading)
{
    ZDrovCentralSubPages *list = loading ? nullptr : currentSubPageList();
    if (!list)
        return;
    QList<QPointer<ZDrovSubPage>> pending;
    for (int index = 0; index < list->count(); ++index) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(list->subPageAt(index));
        if (document && m_pendingOnlineOpens.contains(document->documentID()))
            pending << document;
    }
    if (!pending.isEmpty())
        ZDrovTabMenu::closeSubPages(pending);
}

void ZDrovWindowLoadingWidget::on_subPages_subPageRemoved(ZDrovSubPage *subPage)
{
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!window || !document)
        return;
    const auto pending = m_pendingOnlineOpens.find(document->documentID());
    if (pending == m_pendingOnlineOpens.end())
        return;
    const PendingOnlineOpen open = *pending;
    m_pendingOnlineOpens.erase(pending);
    if (open.address.isEmpty() || open.openArgs.isEmpty())
        return;
    const auto strategy = drovApp->isDrovShelllessMode() ? ZDrovPage::ActivateEach : ZDrovPage::ActivateLast;
    window->notifyOpenFiles({open.address}, strategy, nullptr, open.openArgs, true, ZDrovMainWindow::OpenMode(0));
}

void ZDrovWindowLoadingWidget::onOpenDocDirect(int id)
{
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->coopChecking = info->coopWait = info->enterCooperation = false;
    info->permission = info->cloudInfo.permission;
    showLoading(id, false);
    startCloudDownload();
}

void ZDrovWindowLoadingWidget::onOpenDocReadOnly(int id)
{
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->coopChecking = info->coopWait = false;
    showLoading(id, false);
    if (LoadingInfo *shown = record(id))
        shown->permission = "read";
    startCloudDownload();
}

void ZDrovWindowLoadingWidget::onOpenDocForEdit(int id)
{
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->enforceEdit = true;
    info->coopChecking = info->coopWait = false;
    info->permission = info->cloudInfo.permission;
    showLoading(id, false);
    startCloudDownload();
}

void ZDrovWindowLoadingWidget::onUpdateClientCoopInfo(int id, bool enterCooperation, bool flag, const QString &text)
{
    LoadingInfo *info = record(id);
    if (!info)
        return;
    info->enterCooperation = enterCooperation;
    info->coopClientFlag = flag;
    info->coopText = text;
}

void ZDrovWindowLoadingWidget::onOpenCloudCacheVersion()
{
    const int id = m_currentId;
    const LoadingInfo *info = record(id);
    if (!info)
        return;
    // The receivers may end the loading, or the page.
    const ZDrovCloudFileInfo file = info->cloudInfo;
    const QPointer<QObject> alive(this);
    if (info->enforceEdit)
        emit signalEnforceEditFlag(file.fileId, file.fileName, file.historyId);
    if (!alive)
        return;

    const auto showOpening = [this, id] {
        LoadingInfo *opening = record(id);
        if (!opening)
            return;
        opening->state = LoadingInfo::Opening;
        opening->downloading = false;
        if (m_pendingOpenId == m_currentId) {
            showOpeningAnimation(id);
            showStatusText(id, tr("Opening file..."));
        }
    };
    const bool shellless = drovApp->isDrovShelllessMode();
    if (shellless)
        showOpening();
    emit signalDownFinished(file.fileCachePath, file.fileId, file.fileName, file.historyId, "read", id,
                            file.fileVersion, false, QString());
    if (alive && !shellless)
        showOpening();
}

void ZDrovWindowLoadingWidget::onLoginStatusChanged()
{
    const ZDrovCloudSvrProxy *service = drovApp->cloudService();
    if (!service || !m_cloudDownload)
        return;
    if (service->isLogined()) {
        // The sign-in is what a tab that failed for want of one asked for: it loads again as its Retry would. An
        // account that may not read the file gets the download's own answer in place of the offline words.
        for (const int id : m_mapInfo.keys()) {
            const LoadingInfo *info = record(id);
            if (info && info->downloadFile && info->state == LoadingInfo::Failed && !info->downloading
                && info->errorCode == SignedOutCode)
                reload(id);
        }
        return;
    }
    // Only what is being fetched from the account is lost with it; a local file opens on.
    for (const int id : m_mapInfo.keys()) {
        LoadingInfo *info = record(id);
        if (!info || !info->downloadFile || info->state == LoadingInfo::Opening)
            continue;
        cancelDownload(id);
        if ((info = record(id)))
            info->errorCode = SignedOutCode;
        downloadFailed(id, tr("The account is offline. Please login again"));
    }
}
