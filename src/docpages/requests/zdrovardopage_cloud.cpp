/*
 * Opens cloud documents as tabs and follows them through download, loading and the work that waits
 * for the finished open. openCloudFile() activates a tab that is already there, sends the file to
 * another process or window, or makes a tab under a new document id. The download handlers find
 * that tab again by its cloud arguments or its id, store the local path in it and emit
 * signalLoadFile. The tab's file info map carries options from the request through to
 * on_openCloudFilesFinished(), so later steps add to it and do not replace it. The rest passes on
 * requests of the page's own document process, reopens documents and writes the last-opened
 * records.
 */
#include "docpages/page/zdrovardopage_p.h"

#include "cloudnewinstance.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/recent/zlastrecordmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/lastfolderrecords.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "individualwindow.h"
#include "mainwindow/open/componentprocess.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/cloudfolders.h"
#include "util/settings/log.h"
#include "util/system/filenames.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>
#include <QUrl>

namespace {

constexpr quint8 CloudOpenRequestedKeyPoint = 33;
constexpr quint8 CloudDownloadFailedKeyPoint = 42;
constexpr int CloudDocLocalOpen = 1;

/// Empty, "0" and "false" read as false; any other text as true.
bool textAsBool(const QString &text)
{
    // Only the word is compared without regard to case: "False" is false, while "no" and "00" are
    // true.
    return !(text.isEmpty() || text == "0" || text.compare("false", Qt::CaseInsensitive) == 0);
}

QString base64Utf8(const QString &text)
{
    // UTF-8 comes first so that names outside Latin-1 survive. Base64 is plain ASCII, which
    // fromLatin1() takes over unchanged: "abc" becomes "YWJj".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

/// Keeps "&", "=" and "#" in a value from adding or cutting keys of the link.
QString encoded(const QString &value)
{
    // For example, "a&b=c" becomes "a%26b%3Dc".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool isRelayed(const QMap<QString, QString> &args)
{
    return args.value("source").compare("workarea_relay", Qt::CaseInsensitive) == 0;
}

} // namespace

QString cloudFileNewInstanceLink(ZDrovPluginWidget::WidgetType type, const QMap<QString, QString> &args)
{
    // All five values must go in through one arg() call. Encoded values contain sequences such as
    // "%26", which a chain of single arg() calls could take for place markers; the call with
    // several arguments replaces the markers in one pass and does not look at the inserted text
    // again.
    QString link =
        QString("zal%1://type=open&newinstance=true&fileid=%2&historyid=%3&displayname=%4&from=%5")
            .arg(ZDrovPage::pageTypeToAppName(type), encoded(args.value("fileId")), encoded(args.value("historyid")),
                 base64Utf8(args.value("fileName")), encoded(args.value("from")));
    if (!args.value("permission").isEmpty())
        link += "&permission=" + encoded(args.value("permission"));
    for (const char *key : {"fver", "secdoccontrol", "mbcontrol"}) {
        // A missing key, text that is not a number and a plain zero all give 0 and are left out of
        // the link. "7" under "fver" adds "&fver=7".
        if (const quint64 number = args.value(key).toULongLong())
            link += QString("&%1=%2").arg(key).arg(number);
    }
    if (isRelayed(args)) {
        // Unlike the numbers above, these keys are written even when they have no value, so a
        // relayed link without a uuid still contains "&uuid=".
        for (const char *key : {"source", "appId", "userId", "deviceId", "ftype", "uuid", "relayBrand"})
            link += QString("&%1=%2").arg(key, encoded(args.value(key)));
        link += "&deviceName=" + base64Utf8(args.value("deviceName"));
    }
    return link;
}

void openCloudFileInNewInstance(ZDrovPluginWidget::WidgetType type, const QMap<QString, QString> &args)
{
    // The link takes the place of the file path that OpenFilesRequest passes for a local workbook.
    startComponentProcess(type, cloudFileNewInstanceLink(type, args));
}

// Looks for a place in a fixed order: a tab that has the file open, a process of its own, a window
// of its own, and last a new tab in this page. False does not have to mean a failure, because a
// workbook handed to another process returns false as well.
bool ZDrovArdoPage::openCloudFile(const QMap<QString, QString> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                                  const QVariantMap &fileInfo)
{
    if (!isMatchMode(m_type))
        return false;
    const QString fileId = args.value("fileId");
    const QString fileName = args.value("fileName");
    writeLogInfo(fileName, "ZDrovArdoPage::openCloudFile");
    ZTraceSpanScope span("drov.ZDrovArdoPage.openCloudFile");
    traceSetAttrString("ardo.open.file_id", fileId);
    traceSetAttrString("ardo.open.file_name", fileName);
    traceNumberAttr("ardo.open.widget_type", m_type);

    // Filled in by findSubPage() and read only when no tab was found. For a spreadsheet it leads
    // to a process of its own; for the other types it keeps this page from being made the current
    // one at the end.
    bool sameName = false;
    if (ZDrovArdoSubPage *open = findSubPage(args, sameName)) {
        ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(open);
        if (window && !window->isActiveWindow())
            window->showToFront(true, true, false);
        open->activate(QString(), true);
        traceMarker("drov.ZDrovArdoPage.openCloudFile.activate");
        return true;
    }
    // One spreadsheet process cannot hold two workbooks of the same name.
    if (m_type == pageCalq && sameName) {
        openCloudFileInNewInstance(m_type, args);
        return false;
    }

    // A file with a relative stays in this window, and one that was sent on before is not sent
    // again. When pageForNewIndividualWindow() returns null, for instance because the window has
    // no document page yet, the file is opened here by the code below.
    if (!fileInfo.value(IndividualOpenOption).toBool() && drovApp->isDocumentIndividualWinMode() && !relative) {
        ZDrovMainWindow *window = d->mainWindow();
        if (ZDrovPage *page = window ? pageForNewIndividualWindow(m_type, fileId, window) : nullptr) {
            QVariantMap info = fileInfo;
            // Without this mark the page in the new window would go through the same choice and
            // could send the file on to yet another window.
            info.insert(IndividualOpenOption, true);
            const bool opened = page->openCloudFile(args, strategy, relative, info);
            if (!opened)
                traceRecordError(ZTraceError::Business, "open failed");
            writeLogInfo(QString("IndividualWin pageType:%1, fileId: %2, fileName: %3 openInNewWindow")
                             .arg(m_type)
                             .arg(fileId, fileName),
                         "ZDrovArdoPage::openCloudFile");
            return opened;
        }
    }

    // Checked before an id is taken and a record submitted, so that a page without a tab list
    // leaves no trace of an open that never began.
    if (!subPages()) {
        traceRecordError(ZTraceError::Environment, "null m_subPages");
        return false;
    }
    // The id joins the tab, its open records and its download: onDownloadFileSuccess() and
    // slot_downloadFailed() have nothing else to find the tab by.
    const int documentId = nextDocumentID();
    OpenFileBasicInfo record{pageTypeToAppName(m_type)};
    record.fileType = "cloud";
    record.fileId = fileId.isEmpty() ? fileInfo.value("fileId").toString() : fileId;
    record.keyPoint = CloudOpenRequestedKeyPoint;
    record.isInit = true;
    submitOpenFileBasicInfo(documentId, record);

    ZDrovArdoSubPage *subPage = createSubPage(subPages(), 0);
    connect(subPage, &ZDrovArdoSubPage::sigShowSyncBubble, d.get(), &ZDrovArdoPagePrivate::onShowSyncBubble);
    // The slot learns which tab has finished from sender(), so it has to be reached through the
    // tab's signal and not by a direct call. Connecting before the tab is activated makes sure
    // that an early finish is not missed.
    connect(subPage, &ZDrovArdoSubPage::openFilesFinished, d.get(), &ZDrovArdoPagePrivate::on_openCloudFilesFinished);
    subPage->setDocumentID(documentId);
    subPage->setOpenDocMode(ZDrovArdoSubPage::OpenCloudMode);
    if (args.value("from").compare("clouddriver", Qt::CaseInsensitive) == 0)
        subPage->setProperty("checkFileUpdateOnceFlag", true);
    // The tab asks for its document when it is first activated, so its cloud information, control
    // values and file info must be complete before activate() below.
    subPage->setWindowTitle(fileName);
    subPage->setCloudFileInfo(args);
    subPage->setOpenFileFrom(args.value("from"));
    subPage->setMbControl(args.value("mbcontrol").toULongLong());
    // Read as unsigned and then cast, so that a value with the top bit set keeps its bits:
    // "18446744073709551615" becomes -1, where toLongLong() would fail and give 0.
    subPage->setSecDocControl(qint64(args.value("secdoccontrol").toULongLong()));
    subPage->setFileInfoMap(fileInfo);
    subPage->setVisible(true);

    subPages()->addSubPage(subPage);
    d->isNewCreate = false;
    subPage->setIsNewCreate(false);

    // The tab goes into two lists, the page's own above and the central one of the window below.
    // The second is reached through the owner page and its area, and each of these may be null.
    ZDrovPage *owner = subPages()->page();
    ZDrovCentralArea *area = owner ? owner->centralArea() : nullptr;
    ZDrovCentralSubPages *central = area ? area->subPages() : nullptr;
    if (!central) {
        traceRecordError(ZTraceError::Environment, "null subPages");
        return false;
    }
    if (!fileInfo.value("IgnoreWriteLastRecord").toBool()) {
        const bool fromStartPage = fileInfo.value("fromStartPage").toBool();
        // Must run before the new tab is added and activated, while the current tab is still the
        // one the file was opened from. Afterwards the new tab could be taken for its own origin.
        // An open from the start page has no such tab and passes null.
        noteOpenOrigin(subPage, fromStartPage, fromStartPage ? nullptr : central->currentSubPage());
    }
    central->addSubPage(subPage, strategy, relative);
    // A missing key counts as yes. A key that is there but empty, "0" or "false" leaves the tab in
    // the background.
    if (!args.contains("activeSubPage") || textAsBool(args.value("activeSubPage")))
        subPage->activate(QString(), true);
    if (!sameName)
        area->setCurrentPage(this);
    return true;
}

void ZDrovArdoPagePrivate::on_openCloudFilesFinished()
{
    auto *subPage = qobject_cast<ZDrovArdoSubPage *>(sender());
    if (!subPage)
        return;
    const QVariantMap info = subPage->getFileInfoMap();
    // AI parameters go before playing: when both are present only triggerAi() runs. The two
    // commands after this pair do not depend on it or on each other.
    if (const QVariantMap aiParams = info.value("aiRunParmas").toMap(); !aiParams.isEmpty())
        q->triggerAi(aiParams);
    else if (info.value("triggerPlay").toBool())
        subPage->triggerCmd("FromBeginning");
    if (info.value("loadAiTrain").toBool())
        subPage->triggerCmd("aiTrain");
    if (info.value("activateVelmoraTab").toBool())
        subPage->triggerCmd("ActivateVelmoraTab");

    if (ZDrovPage *page = subPage->page(); page && drovApp->isDocumentIndividualWinMode())
        page->setProperty("collaborationSwitchingFlag", false);
    ZDrovMainWindow *window = mainWindow();
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        const QString id = fileIdFromArgs(info);
        // Until the flag is cleared, pageForNewIndividualWindow() refuses this file a window. It
        // is done ahead of the test for "fileId" below, so that an open without that key gets here
        // too.
        cloud->setCollaborationSwitchingFlag(id, false);
        cloud->respondToCloudFileOpenFinish(window, id);
    }

    if (!info.contains("fileId"))
        return;
    const QString fileId = info.value("fileId").toString();
    QVariantMap notice{
        {"fileId", fileId}, {"filePath", subPage->getDocPath()}, {"pageType", docOpenTypeName(CloudDocLocalOpen)}};
    const QVariantMap extra = info.value("extendParam").toMap();
    // The status is added only for a PDF whose extra parameters contain the share flag. Otherwise
    // the key stays out of the notice, so a missing flag is not reported as "close".
    if (info.contains("extendParam") && isPDF(info.value("fileName").toString())
        && extra.contains("roamingFileShareFlag"))
        notice.insert("cooperationStatus", extra.value("roamingFileShareFlag").toBool() ? "open" : "close");
    if (ZDrovDockPanelUtility *dock = window ? window->getDockPanelUtility() : nullptr; dock && !fileId.isEmpty())
        dock->notifyActiveDocOpenFinished(fileId, notice);
}

// With a process window in the page the cancel goes out at once and nothing stays pending. Before
// that there is nobody to tell, so the request is kept in pendingCancelOpen, where a later one
// overwrites it and 0 stands for none.
void ZDrovArdoPage::cancelOpenIO(int request)
{
    if (containedWindow()) {
        d->pendingCancelOpen = 0;
        d->container->notifyClientCancelOpenIO();
    } else {
        d->pendingCancelOpen = request;
    }
}

void ZDrovArdoPage::clearPendingCancelIO()
{
    d->pendingCancelOpen = 0;
}

void ZDrovArdoPage::slot_cooperationStatusOpenLocalFile(int documentId)
{
    // Joins the path of a finished download, which ends in the same signal with the document id.
    emit signalLoadFile(documentId);
}

/// The process host speaks for every document process; a page takes only its own one's requests.
bool ZDrovArdoPagePrivate::isOwnWindow(qint64 wid) const
{
    // Before a process window is in the page, containedWindow() is 0. Without the first test a
    // request with wid 0 would then match every page that is still waiting for its window.
    const WId own = q->containedWindow();
    return own && wid == qint64(own);
}

void ZDrovArdoPagePrivate::on_processHost_notifyDrovOpenCloudFile(qint64 wid, const QVariantMap &args)
{
    if (!isOwnWindow(wid))
        return;
    // Without a main window or a files manager the request is dropped, with no answer to the
    // process.
    ZDrovCloudFilesMgr *files = drovApp->cloudFilesMgr();
    if (ZDrovMainWindow *window = mainWindow(); window && files)
        files->downloadAndOpen(args, window);
}

void ZDrovArdoPagePrivate::on_processHost_notifyDrovOpen3rdCloudFile(qint64 wid, const QVariantMap &args)
{
    if (!isOwnWindow(wid))
        return;
    ZDrovCloudFilesMgr *files = drovApp->cloudFilesMgr();
    if (ZDrovMainWindow *window = mainWindow(); window && files)
        files->downloadAndOpen3rdCloud(args, window);
}

void ZDrovArdoPagePrivate::on_processHost_notifyGetZdcResult(qint64 wid, const QString &json)
{
    if (!isOwnWindow(wid))
        return;
    emit q->sigNotifyGetZdcResult(JsonHelper::convertStringToQJson(json));
}

// Closes the tab's present document, if there is one, and then opens the cloud file again through
// openCloudFile(). The closing has to come first, or the search there could find the old document
// and merely activate it.
void ZDrovArdoPage::docReopen(const QMap<QString, QString> &args)
{
    bool sameName = false;
    if (ZDrovArdoSubPage *open = findSubPage(args, sameName)) {
        ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(open);
        // The tab stays, to be bound to the window of the reopened document.
        if (ZDrovTab *tab = window && window->tabBar() ? window->tabBar()->findTab(open) : nullptr) {
            // The order matters: the tab is first allowed to take another document, then lets go
            // of the present one, and only then is that one closed. Closed while still attached,
            // it could take the tab with it.
            tab->setAllowReAttachSubwindow(true);
            tab->reAttachSubPage(nullptr);
            open->close();
        }
    }
    // With this feature supported, the work here ends once the old document is closed.
    if (zrt::zcmc::support("DrovCloud2Local"))
        return;
    // The origins move along by one in the file info: "csource" becomes "from", and the caller's
    // "from" becomes "from2". The arguments are passed on unchanged, so openCloudFile() still
    // reads the caller's "from" there.
    const QVariantMap info{{"from", args.value("csource")},
                           {"from2", args.value("from")},
                           {"fileName", args.value("fileName")},
                           {"iscloudfile", "1"},
                           {"clouddoctype", args.value("doctype")}};
    openCloudFile(args, ActivateEach, nullptr, info);
}

void ZDrovArdoPage::updateFileLastRecord(ZDrovArdoSubPage *subPage, bool isCloudFile, bool fromStartPage,
                                         bool ignoreRecord)
{
    ZLastRecordMgr *records = drovApp->getLastRecordMgr();
    // Hidden documents leave no record.
    if (ignoreRecord || !subPage || subPage->isHideOpenDocument() || !records)
        return;
    const QString path = subPage->getDocPath();
    ZLastRecordMgr::Record extras{{"suffix", QFileInfo(path).suffix()}};
    // A local file inside the cloud sync folder is recorded as a cloud file. The cloud record call
    // below has no parameter for a path, so the path travels in the extras.
    const bool driveFile = isSupportDriveLastRecordWrite() && syncFolderCheckerInstance().isInCloudSyncFolder(path);
    if (driveFile)
        extras.insert("drivePath", path);

    if (fromStartPage) {
        subPage->setRecordType(ZLastRecordMgr::OpenedOnItsOwn);
    } else {
        ZDrovSubPages *own = subPages();
        ZDrovPage *owner = own ? own->page() : nullptr;
        ZDrovCentralArea *area = owner ? owner->centralArea() : nullptr;
        ZDrovCentralSubPages *central = area ? area->subPages() : nullptr;
        // The parent is whichever tab is current at the time of the call, so this has to run
        // before the new tab becomes current. If there is no current tab, or it is of another
        // kind, nothing is recorded at all.
        const auto *current = central ? qobject_cast<ZDrovArdoSubPage *>(central->currentSubPage()) : nullptr;
        if (!current)
            return;
        subPage->setParentId(current->getID());
        subPage->setRecordType(ZLastRecordMgr::OpenedFromDocument);
        subPage->setParentDocPath(current->getDocPath());
        extras.insert("parentSuffix", QFileInfo(current->getDocPath()).suffix());
    }

    const QString parentId = QString::number(subPage->getParentId());
    if (!isCloudFile && !driveFile)
        records->updateLocalFileRecord(subPage->getRecordType(), path, parentId, extras);
    else
        records->updateCloudFileRecord(subPage->getRecordType(), parentId, extras);
}

void ZDrovArdoPagePrivate::onDownCloudFileFinished(const QString &docPath, const QString &fileId,
                                                   const QString &fileName, const QString &historyId,
                                                   const QString &permission, int docId, qint64 fileVersion,
                                                   bool readingModeTag, const QString &shmId)
{
    // The keys must match those read in onDownCloudFileFinishedV2(). The print and security keys
    // that this signature does not have are simply missing there and read as false.
    onDownCloudFileFinishedV2({{"docPath", docPath},
                               {"fileId", fileId},
                               {"fileName", fileName},
                               {"historyId", historyId},
                               {"permission", permission},
                               {"docId", docId},
                               {"fileVersion", fileVersion},
                               {"readingModeTag", readingModeTag},
                               {"shmId", shmId}});
}

void ZDrovArdoPagePrivate::onDownCloudFileFinishedV2(const QVariantMap &result)
{
    const QString docPath = result.value("docPath").toString();
    const QString fileId = result.value("fileId").toString();
    const QString fileName = result.value("fileName").toString();
    const QString historyId = result.value("historyId").toString();
    const QString permission = result.value("permission").toString();
    const int docId = result.value("docId").toInt();
    const qint64 fileVersion = result.value("fileVersion").toLongLong();
    const QString shmId = result.value("shmId").toString();
    ZxLoggerLite::writeInfo(logTag, QString("onDownCloudFileFinished:roamingPath=%1, fileId=%2, fileName=%3, "
                                            "historyId=%4, permission=%5, docId=%6")
                                        .arg(docPath, fileId, fileName, historyId, permission)
                                        .arg(docId));

    // The keys change here: the result says "historyId" and "fileVersion", while cloud arguments
    // use "historyid" and "fver", as cloudFileNewInstanceLink() reads them. Map keys are
    // case-sensitive, so the spelling matters. A result without a version gives "0".
    const QMap<QString, QString> cloudArgs{
        {"fileId", fileId}, {"fileName", fileName}, {"historyid", historyId}, {"fver", QString::number(fileVersion)}};
    bool sameName = false;
    ZDrovArdoSubPage *subPage = q->findSubPage(cloudArgs, sameName);
    // A login while the file came empties the waiting tab's cloud information; its document id still names it.
    if (!subPage)
        subPage = q->findSubPage(docId);
    // With no tab left for the file, for instance because it was closed during the download, there
    // is nothing to load into.
    if (!subPage)
        return;
    subPage->setDocPath(docPath, true);
    subPage->setOpenCloudFileArgs(cloudArgs);

    if (ZDrovCloudFilesStatusMgr *states = drovApp->cloudFilesStatusMgr()) {
        const QString key = os::pathKey(docPath);
        // When the conflict is handled by the status manager, the tab's cloud information is left
        // alone. Otherwise the manager's stored entry for this path is preferred, and the
        // arguments of this download serve when it has none.
        if (!states->handleConflictStatus(key, cloudArgs)) {
            const QMap<QString, QString> item = states->getItemData(key);
            subPage->setCloudFileInfo(item.isEmpty() ? cloudArgs : item);
        }
    }

    // The present map is extended, because it still holds options of the open request, such as
    // "aiRunParmas", that on_openCloudFilesFinished() reads later. The "fileId" added here is also
    // what lets that slot send its notice to the dock panel.
    QVariantMap info = subPage->getFileInfoMap();
    info.insert("permission", permission);
    info.insert("fileId", fileId);
    if (!shmId.isEmpty()) {
        info.insert("shmId", shmId);
        info.insert("notLandFileId", fileId);
    }
    if (result.value("noLandPrintforbid").toBool())
        info.insert("noLandPrintforbid", "true");
    if (result.value("secFileNotLand").toBool()) {
        info.insert("fileCryptInfo", result.value("fileCryptInfo").toString());
        info.insert("secControlDocType", result.value("secControlDocType").toString());
    }
    subPage->setFileInfoMap(info);

    if (zrt::product::getFuncSwitchState("ArdoCloudDocReadingMode", false)) {
        const bool reading = result.value("readingModeTag").toBool();
        if (reading)
            subPage->setCloudFileOnReadingMode(true);
        if (drovApp->getDcInfo()) {
            const QDateTime start = subPage->getStartTime();
            // Counted in milliseconds. A tab without a valid start time reports 0.
            const qint32 elapsed = start.isValid() ? qint32(start.msecsTo(QDateTime::currentDateTime())) : 0;
            // In this event "0" stands for reading mode and "1" for the normal one.
            dozovov::postEvent("cloud_clientfunctions_loadingfile",
                               {{"time", QString::number(elapsed)},
                                {"filetype", ZDrovPage::pageTypeToAppName(subPage->pageType())},
                                {"mode", reading ? "0" : "1"},
                                {"src", "open"}});
        }
    }

    ZDrovMainWindow *window = mainWindow();
    if (ZDrovTab *tab = window && window->tabBar() ? window->tabBar()->findTab(subPage) : nullptr)
        tab->setAllowContextMenu(true);
    // Comes last because directly connected slots run inside the emit: the path, permission and
    // file info must be in the tab by then.
    emit q->signalLoadFile(docId);
}

void ZDrovArdoPagePrivate::onDownloadFileSuccess(const QString &path, int documentId)
{
    ZxLoggerLite::writeInfo(logTag, QString("onDownloadFileSuccess:filePath=%1, docId=%2").arg(path).arg(documentId));
    ZDrovArdoSubPage *subPage = q->findSubPage(documentId);
    if (!subPage)
        return;
    // Removes the message that slot_downloadFailed() may have left from an earlier attempt, so
    // that a successful retry does not keep the old error.
    subPage->setOpenFailure({});
    // The open request refuses a downloaded file whose local copy it is not told of.
    subPage->setDownloadedFilePath(path);
    subPage->setDocPath(path, true);
    emit q->signalLoadFile(documentId);
}

void ZDrovArdoPagePrivate::slot_downloadFailed(int documentId, const QString &message)
{
    ZxLoggerLite::writeInfo(logTag, QString("slot_downloadFailed:docId=%1, errMsg=%2").arg(documentId).arg(message));
    ZDrovArdoSubPage *subPage = q->findSubPage(documentId);
    if (!subPage)
        return;
    // The message stays with the tab until a later download succeeds. No signalLoadFile follows,
    // since there is no file to load.
    subPage->setOpenFailure(message);
    const QString appName = ZDrovPage::pageTypeToAppName(q->type());
    // The cloud information can be empty by now, for instance after a login, so the id is then
    // taken from the file info map.
    QString fileId = subPage->getClouldFileInfo().value("fileId");
    if (fileId.isEmpty())
        fileId = subPage->getFileInfoMap().value("fileId").toString();
    OpenFileBasicInfo record{appName};
    record.fileExt = QFileInfo(subPage->getDocPath()).suffix();
    record.fileId = fileId;
    record.fileType = fileStorageType(fileId, subPage->getDocPath());
    record.keyPoint = CloudDownloadFailedKeyPoint;
    // Submitted under the document id that the request was recorded with, so the failure can be
    // matched to its open. The message itself goes only into the stage code below.
    submitOpenFileBasicInfo(documentId, record);
    submitOpenFileStageCode(documentId, appName, OpenFileStageCode::DownloadFailed, "errMsg:" + message);
}
