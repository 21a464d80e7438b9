#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "backup/recordedbackup.h"
#include "diagnostics/stats/zdrovsavefilesourceinfocollectmgr.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/fileutils.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "pages/close/zdrovclosehandler.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace ArdoSubPage;

static constexpr char RecoveryModeAttribute[] = "ardo.crash.recovery_mode";

void ZDrovArdoSubPage::on_processHost_applicationDestroyed(int pageType, bool crashed)
{
    if (pageType != this->pageType())
        return;
    logInfo("on_processHost_applicationDestroyed");
    stopWatchingClose();
    m_bOpeningWhenProcessEnded = m_bActivating || m_bLoading;
    m_afterLoad = nullptr;
    m_bActivating = false;
    setLoading(false);
    m_bCrashed = crashed;
    if (crashed)
        stopLoading();
    else
        dismissOpenRecord(m_documentID, this->pageType());
    // The unsaved text was only in the process. The tab shows the mark of unsaved changes only while a backup keeps
    // them, which a reload brings back, as the crash page says.
    if (crashed && m_bDirty && recordedBackup().isEmpty()) {
        m_bUnsavedChangesLost = true;
        setDirty(false);
    }

    m_id = 0;
    m_lastDocumentID = std::exchange(m_documentID, 0);
    ZDrovCloseHandler *handler = closeHandler();
    if (handler && !handler->isDeleting())
        handler->finish();
}

QString ZDrovArdoSubPage::recordedBackup() const
{
    return recordedBackupOf(ZDrovPage::pageTypeToAppName(pageType()),
                            m_strDocPath.isEmpty() ? m_recoverFileId : m_strDocPath,
                            QCoreApplication::applicationPid());
}

void ZDrovArdoSubPage::showCrashWidget(bool flag)
{
    ZDrovArdoPage *page = ardoPage();
    if (!page)
        return;
    page->showWidget(ZDrovArdoPage::CrashWidget, {}, flag);
    if (std::exchange(m_bCrashWidgetShown, true))
        return dismissOpenRecord(openRecordId(), pageType());

    page->sendStageMessageWhenCrash();
    const ZDrovClientProcessProxy *process = page->getClientProcessProxy();
    const bool neverStarted = process && process->clientPid() == -1;
    const OpenReport report = describeOpen(OpenKeyPoint::CrashShown);
    report.submit();
    report.finish(neverStarted ? OpenFileStageCode::ProcessNotStarted : OpenFileStageCode::ProcessCrashed);
    if (ZDrovSaveFileSourceInfoCollectMgr *saves = page->getSaveFileSourceInfoCollectMgr())
        saves->processSaveFileInfo(ZDrovSaveFileSourceInfoCollectMgr::SaveFailed, {});
}

void ZDrovArdoSubPage::on_processHost_notFoundDocWhenRecover(qint64 windowId, int documentId)
{
    ZDrovArdoPage *page = ardoPage();
    // A notice for window 0 is for no page: one that still waits for its window has nothing to recover yet.
    if (!page || documentId != m_documentID || !page->isHostedWindow(windowId))
        return;
    setProperty(NotFoundProperty, true);
    setLoading(false);

    const ZTraceSpanScope span("drov.ZDrovArdoSubPage.notFoundDocWhenRecover");
    const QString fileId = m_cloudFileInfo.value("fileId");
    const QString filePath = m_cloudFileInfo.value("filePath");
    const char *location = dozovov::checkIsCloudFile(filePath) ? "cloud"
                           : isRoamingFile(filePath)           ? "roaming"
                           : isShareRecvFile(filePath)         ? "shared"
                           : _isCloudFileByCloudInfo()         ? "cloud_by_info"
                                                               : "local";
    traceSetAttrString("ardo.crash.file_location", location);
    traceSetAttrString("ardo.crash.file_id", fileId);

    if (fileId.toULongLong() != 0) {
        const bool neverSaved = QVariant(m_cloudFileInfo.value("isNewFileToCloudNoSaved")).toBool();
        neverSaved ? recoverAsNew() : reopenFromCloud();
    } else if (!property(CrashedBeforeLoadProperty).toBool() && QFileInfo(m_recoverFileId).suffix().isEmpty()) {
        recoverAsNew();
    } else {
        giveUpRecovery(page);
    }
}

void ZDrovArdoSubPage::reopenFromCloud()
{
    const QString fileName = QFileInfo(m_cloudFileInfo.value("filePath")).fileName();
    setCloudFileInfo({{"fileId", m_cloudFileInfo.value("fileId")},
                      {"fileName", fileName.isEmpty() ? m_cloudFileInfo.value("fileName") : fileName},
                      {"from", "ardooffice"},
                      {"roamingid", QString()},
                      {"historyid", QString()},
                      {"apptype", QString()}});
    setOpenDocMode(OpenCloudMode);
    traceSetAttrString(RecoveryModeAttribute, "open_cloud");
    load();
}

void ZDrovArdoSubPage::recoverAsNew()
{
    m_openDocMode = RecoverAsNewMode;
    traceSetAttrString(RecoveryModeAttribute, "recover_new");
    m_strDocPath.clear();
    load();
}

void ZDrovArdoSubPage::giveUpRecovery(ZDrovArdoPage *page)
{
    traceSetAttrString(RecoveryModeAttribute, "not_found");
    m_bActivating = false;
    m_bRecoverFileNotFound = true;
    dropCommandAfterLoad();

    OpenReport report(m_documentID, pageType(), OpenKeyPoint::NotFound);
    report.describeFile(m_strDocPath, m_cloudFileInfo.value("fileId"));
    report.submit();
    report.finish(OpenFileStageCode::NotFoundWhenRecover,
                  QStringLiteral("isNewDoc: %1").arg(isNewCreate() ? "true" : "false"));
    traceRecordError(ZTraceError::Business, "not found doc when recover");

    if (page->centralArea() && page->centralArea()->subPages()->currentSubPage() == this)
        page->showWidget(ZDrovArdoPage::NotFoundWidget);
}

void ZDrovArdoSubPage::setReloading(bool reloading)
{
    // Only a reload that starts or ends touches the removable flag; otherwise a cancelled close would undo what the
    // process last said about whether the document may be removed.
    if (std::exchange(m_bReloading, reloading) != reloading)
        setCanRemove(!reloading);
}

void ZDrovArdoSubPage::on_processHost_reloadDocument(qint64 windowId, qint64 id, int documentId, const QString &path,
                                                     bool enableMacros)
{
    if (m_bLoading || m_bActivating || m_bCrashed || documentId != m_documentID || !isOwnWindow(windowId, id))
        return;
    m_reloadDocPath = path;
    m_bEnableMacros = enableMacros;
    const auto client = ZDrovProcessHost::getGoodCobClient(pageType());
    if (!client)
        return;

    setReloading(true);
    // With 0 the window goes, or has gone already and the reload is under way; there is nothing to set either way.
    const auto onReply = [this](qint32 result) {
        if (result == 0)
            return;
        setReloading(false);
        m_bEnableMacros = false;
        closeIfLoaded();
    };
    client->queryCloseSubWindow(m_id, false, true, traceExportContext(), {this, onReply});
}

void ZDrovArdoSubPage::onSubWindowRemoved(bool removed)
{
    if (!removed && m_bReloading)
        reloadDocument();
}

void ZDrovArdoSubPage::reloadDocument()
{
    m_bActivating = true;
    m_bBackupFile = false;
    m_openDocMode = OpenDocumentMode;
    setReloading(false);
    setDocPath(m_reloadDocPath);
    load();
}
