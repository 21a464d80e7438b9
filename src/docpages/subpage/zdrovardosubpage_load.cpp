#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/zdrovplugincollectinfomgr.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovopenpreviewloadhelper.h"
#include "dozovov/core/fileutils.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "pages/model/zdrovsubpages.h"
#include "util/system/documenthelpers.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QDir>
#include <QFileInfo>

using namespace ArdoSubPage;

namespace {

using Mode = ZDrovArdoSubPage::OpenDocMode;

constexpr char InvalidState[] = "INVALID_STATE";
constexpr uint WindowActive = 1;

/// Cloud files and downloads start when the page says so, and an attached window has nothing to load.
bool startsAtOnce(Mode mode)
{
    return mode != Mode::OpenCloudMode && mode != Mode::NewCloudMode && mode != Mode::DownloadMode
           && mode != Mode::AttachMode;
}

/// True when the cloud side opens the document itself.
bool cooperationStatusOpen(ZDrovArdoPage *page, const QString &path, int requestId, Mode mode, const QString &from)
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud || !page)
        return false;
    return cloud->cooperationStatusOpenFile({{"filePath", path},
                                             {"docId", QString::number(requestId)},
                                             {"pageType", QString::number(page->type())},
                                             {"openDocMode", QString::number(mode)},
                                             {"from", from}},
                                            page);
}

bool showsClientOfNewAndCloudDocuments()
{
    static const bool patched = zrt::ZCommonSettings().value("FixPathch2126236", 1).toInt() > 0;
    return drovApp->isDrovShelllessMode() && patched;
}

} // namespace

/// The page's loading signals name a tab by this id: a tab without one would answer those of every other tab without
/// one, so whatever loads has one, not only a recovery after a crash.
bool ZDrovArdoSubPage::ensureDocumentID()
{
    if (m_documentID != 0)
        return false;
    m_documentID = ZDrovArdoPage::nextDocumentID();
    return true;
}

void ZDrovArdoSubPage::load()
{
    OpenReport report(m_documentID, pageType(), OpenKeyPoint::Load);
    if (!drovApp) {
        report.fail("drovApp is null");
        return;
    }
    if (m_bDestroyedWhileClosing) {
        dismissOpenRecord(m_documentID, m_pageType);
        return;
    }
    if (ensureDocumentID()) {
        report = describeOpen(OpenKeyPoint::Load);
        report.info.isInit = true;
    }
    if (m_bCrashed && m_openDocMode == OpenCloudMode) {
        if (keepsUnsavedCloudText())
            setOpenDocMode(RecoverDocumentMode);
        else
            prepareCloudRecovery();
    }
    report.submit();

    const ZTraceSpanScope span("drov.ArdoSubPage.load", ZTraceKind::Operation);
    traceNumberAttr("drov.open.mode", m_openDocMode);
    m_loadTraceparent = QString::fromLatin1(traceExportContext());
    logInfo("load");
    showLoadingWidget(true);

    if (startsAtOnce(m_openDocMode)) {
        const QString from = m_fileInfoMap.value("from2").toString();
        if (cooperationStatusOpen(ardoPage(), m_strDocPath, m_documentID, m_openDocMode, from)) {
            report.info.keyPoint = quint8(OpenKeyPoint::CloudTookOver);
            report.persist();
        } else {
            on_this_load();
        }
    }
    if (m_openDocMode == OpenCloudMode || m_openDocMode == NewCloudMode
        || (m_openDocMode == OpenDocumentMode && dozovov::checkIsCloudFile(m_strDocPath))) {
        if (m_cloudFileInfo.value("fromRecoverProcess") == "true")
            sendRecoverInfo(true);
        if (ZDrovPluginCollectInfoMgr *statistics = drovApp->getPluginCollectInfoMgr())
            statistics->sendPluginInfoCollect("cloud", "ardooffice", "open", "zclouddocs");
    }
    m_opened = true;
}

// A cloud document that held unsaved text when its process died comes back from its backup, as Reload File brings it
// back: a new download would replace its copy, and the process would then drop the backup as older than the file. With
// no backup the process opens the copy as it was; shared documents and those in cooperation follow the cloud.
bool ZDrovArdoSubPage::keepsUnsavedCloudText() const
{
    return m_bDirty && !isCooperated() && !isShareAndCooperationDocument(this) && QFileInfo::exists(m_strDocPath);
}

void ZDrovArdoSubPage::prepareCloudRecovery()
{
    // on_this_load() needs the flag to turn the open of a shared document into a recovery.
    m_bCrashed = isShareAndCooperationDocument(this);
    m_bActivating = true;

    TextMap info = m_cloudFileInfo;
    if (m_fileInfoMap.contains("from2"))
        info["from"] = m_fileInfoMap.value("from2").toString();
    if (isSharedMemoryDocument(this))
        info["supportNoLand"] = "true";
    if (info != m_cloudFileInfo)
        setCloudFileInfo(info);
}

void ZDrovArdoSubPage::on_this_load()
{
    const ZTraceSpanScope span("drov.ArdoSubPage.on_this_load");
    ensureDocumentID();
    const OpenReport report(m_documentID, pageType(), OpenKeyPoint::LoadStarted);
    report.submit();
    ZDrovArdoPage *page = ardoPage();
    if (!page) {
        traceRecordError(ZTraceError::Environment, "page is null");
        report.finish(OpenFileStageCode::EnvironmentFailure, "page is null");
        return;
    }
    if (ZDrovOpenPreviewLoadHelper *previews = page->getOpenPreviewLoadHelper())
        previews->setSubPage(this);

    logInfo(QStringLiteral("on_this_load bCrash:%1").arg(int(m_bCrashed)));
    m_bOpeningWhenProcessEnded = false;
    setProperty(CrashedBeforeLoadProperty, m_bCrashed);
    if (std::exchange(m_bCrashed, false)) {
        m_bUnsavedChangesLost = false;
        m_bActivating = true;
        if (isShareAndCooperationDocument(this) && !isSharedMemoryDocument(this))
            m_openDocMode = RecoverDocumentMode;
    }

    traceNumberAttr("need.load.component", page->containedWindow() == 0);
    traceSetAttrString("page.type", report.info.appName);
    if (page->containedWindow()) {
        const bool alone = m_ownerList->count() == 1 && m_ownerList->subPageAt(0) == this;
        executeLoad(alone || drovApp->isDrovShelllessMode());
    } else {
        page->load();
    }
    notifyRecordFinishLoading();
}

void ZDrovArdoSubPage::executeLoad(bool showClient)
{
    const ZTraceSpanScope span("drov.ZDrovArdoSubPage.executeLoad");
    const OpenReport report(m_documentID, m_pageType, OpenKeyPoint::ExecuteLoad);
    if (report.info.appName.compare("ardo", Qt::CaseInsensitive) == 0)
        QDir::temp().remove("ardo_crash_reload_trace.log");
    report.submit();
    const auto refuse = [&report](const char *reason) {
        traceRecordError(ZTraceError::Environment, reason);
        report.finish(OpenFileStageCode::EnvironmentFailure, reason);
    };
    if (!drovApp)
        return refuse("drovApp is null");
    if (m_id != 0 || m_bCrashed || !m_bActivating || m_bClosed) {
        traceNumberAttr("ardo.subpage.load.m_id", m_id);
        traceNumberAttr("ardo.subpage.load.crashed", m_bCrashed);
        traceNumberAttr("ardo.subpage.load.activating", m_bActivating);
        traceNumberAttr("ardo.subpage.load.closed", m_bClosed);
        traceRecordError(InvalidState, "m_id != 0 || m_bCrashed || !m_bActivating || m_bClosed");
        m_bActivating = false;
        return;
    }
    if (m_bLoading)
        return traceRecordError(InvalidState, "m_bLoading");
    if (!ardoPage())
        return refuse("page is null");

    const bool shellless = drovApp->isDrovShelllessMode();
    const bool unifiedLoading = ardoPage()->IsEnableUnifiedLoadingUI();
    if (showClient && shellless && unifiedLoading)
        showLoadingWidget(false);
    else if (showClient && shellless)
        showClientWindow();

    logInfo(QStringLiteral("executeLoad bShowClient:%1").arg(int(showClient)));
    traceNumberAttr("showClient", showClient);
    traceNumberAttr("openDocMode", m_openDocMode);
    // A component in this process answers at once, and may run a dialog meanwhile.
    const QPointer<ZDrovArdoSubPage> alive = this;
    dispatchRequest();
    if (!alive)
        return;

    if (showClient && !shellless && !unifiedLoading)
        showClientWindow();
    // An open that waits to know which writer takes the document is followed once it is sent.
    if (!m_bOpenWaitsForWriter)
        followRequest();
}

void ZDrovArdoSubPage::followRequest()
{
    transmitPluginActionEx();
    notifyOnlineFileAction();
    transmitComponentSwitchTab();
}

void ZDrovArdoSubPage::dispatchRequest()
{
    // The latest request of the tab is the one that goes on: an open that still waits to know which writer takes the
    // document gives way to one asked after it, and the document is asked for once.
    ++m_requests;
    m_bOpenWaitsForWriter = false;
    switch (m_openDocMode) {
    case NewDocumentMode:
    case RecoverAsNewMode:
    case NewCloudMode:
        return sendInTurn(&ZDrovArdoSubPage::newDocument);
    case OpenDocumentMode:
    case OpenCloudMode:
    case DownloadMode:
        return openDocument();
    case RecoverDocumentMode:
        return sendInTurn(&ZDrovArdoSubPage::recoverDocument);
    case PlexaTemplateMode:
        return sendInTurn(&ZDrovArdoSubPage::openPlexaTemp);
    case NoOpenMode:
    case AttachMode:
        break;
    }
    traceRecordError(ZTraceError::InvalidParameter, "invalid openDocMode");
}

void ZDrovArdoSubPage::sendInTurn(void (ZDrovArdoSubPage::*request)())
{
    if (!mayLoadbyOtherComponent())
        return (this->*request)();
    sendAfterEarlierLooks({}, [this, request](const QVector<bool> &) { (this->*request)(); });
}

void ZDrovArdoSubPage::showClientWindow()
{
    ZDrovArdoPage *page = ardoPage();
    if (!page || !page->containedWindow())
        return;
    m_bShowLoadingWidget = false;
    page->showWidget(ZDrovArdoPage::ClientWindow);
}

void ZDrovArdoSubPage::onLoadFile(int requestId)
{
    const ZTraceContextScope context(m_loadTraceparent);
    if (requestId == m_documentID) {
        on_this_load();
    } else if (m_documentID == 0 && m_lastDocumentID == requestId && !m_bCrashed) {
        // The process ended while the page was fetching the file.
        m_documentID = requestId;
        m_bActivating = true;
        OpenReport report = describeOpen(OpenKeyPoint::RequestAdopted);
        report.info.isInit = true;
        report.persist();
        on_this_load();
    }
}

void ZDrovArdoSubPage::onLoadingFile(int requestId)
{
    if (requestId == m_documentID)
        m_bShowLoadingWidget = true;
}

void ZDrovArdoSubPage::on_page_containedWindowAdded()
{
    const ZTraceSpanScope span("drov.ArdoSubPage.windowAdded", ZTraceKind::Step,
                               std::exchange(m_loadTraceparent, {}).toLatin1());
    traceNumberAttr("ardo.subpage.id", m_id);
    traceNumberAttr("ardo.subpage.crashed", m_bCrashed);
    traceNumberAttr("ardo.subpage.activating", m_bActivating);
    const OpenReport report(m_documentID, pageType(), OpenKeyPoint::WindowAdded);
    report.submit();
    if (!drovApp) {
        traceRecordError(ZTraceError::Environment, "drovApp is null");
        report.finish(OpenFileStageCode::EnvironmentFailure, "drovApp is null");
        return;
    }
    if (m_id != 0 || m_bCrashed || !m_bActivating) {
        m_bActivating = false;
        return;
    }
    if (isCooperated())
        return;

    const QPointer<ZDrovArdoSubPage> alive = this;
    executeLoad(false);
    if (!alive)
        return;
    ZDrovArdoPage *page = ardoPage();
    bool inLumoDlg = false;
    if (!page || !page->isUseLoadingWidgetInLumoDlg(inLumoDlg) || !inLumoDlg)
        m_bShowLoadingWidget = false;
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (page && window && window->isActiveWindow())
        page->setClientActive(WindowActive, 0, false);
}

void ZDrovArdoSubPage::on_page_containedWindowSetParentCompleted()
{
    // A tab that nobody has chosen yet has no document in the window, and must not take the place of one that has.
    if (m_id == 0 && !m_bActivating && m_openDocMode != AttachMode)
        return;

    const bool opened = m_openDocMode == OpenDocumentMode || m_openDocMode == AttachMode;
    const bool newOrCloud = m_openDocMode == NewDocumentMode || m_openDocMode == OpenCloudMode;
    if (opened)
        m_openDocMode = OpenDocumentMode;
    else if (!newOrCloud || !showsClientOfNewAndCloudDocuments())
        return;

    if (!m_bLoading && ardoPage())
        ardoPage()->showWidget(ZDrovArdoPage::ClientWindow);
    if (opened && ZDrovArdoPage::isActiveAfterOpenDocument() && isVisible(ZDrovMultiControlBool::TurboLoadControl))
        emitActivated(true);
}

bool ZDrovArdoSubPage::mayLoadbyOtherComponent() const
{
    return ardoPage() && pageType() == ZDrovPage::pageArdo && zrt::zcmc::support("OfficialComponent")
           && drovApp->isDrovShelllessMode();
}

bool ZDrovArdoSubPage::loadbyOtherComponent(bool newFile, bool official)
{
    if (!mayLoadbyOtherComponent() || official == drovApp->isOfficialIndepentComponent())
        return false;

    QStringList arguments;
    if (official)
        arguments << "/official";
    arguments << (newFile ? "/newfile_not_createins=" + m_strDocPath : m_strDocPath);
    // The caller closes the tab when another process has the document; one that did not start has nothing.
    return zrt::zsafe::ZProcess::StartDetach(os::programPath(os::Program::Writer), arguments);
}

bool ZDrovArdoSubPage::isOpenPreviewLoading() const
{
    const ZDrovOpenPreviewLoadHelper *previews = ardoPage() ? ardoPage()->getOpenPreviewLoadHelper() : nullptr;
    return previews && previews->subPage() == this;
}
