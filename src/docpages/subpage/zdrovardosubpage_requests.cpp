#include "openperfmarks.h"
#include "zdrovardosubpage_p.h"

#include "app/zdrovapplication.h"
#include "cloud/official/officialdocument.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "docpages/page/zdrovardopage.h"
#include "mainwindow/window/eventtracing.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

using namespace ArdoSubPage;

namespace {

/// The statistics tell the steps within one key point apart by these.
enum LineMark { OpenSent = 3410, OpenNotSent = 3640, RecoverSent = 4090, RecoverNotSent = 4215 };

ZDrovArdoSubPage::TextMap newDocumentParameters(const QVariantMap &fileInfo, const QString &password)
{
    ZDrovArdoSubPage::TextMap parameters = {{"pwd", password},
                                            {"isNewCloudFile", fileInfo.value("isNewCloudFile").toBool() ? "1" : "0"}};
    for (const char *key : {"newCloudDocSource", "question", "intentionCode", "filePath", "extcmd", "selectCell",
                            "theme", "autoGenerate", "savepath", "instructionParam", "ai_func_key", "open_position",
                            "ombrelData", "coworkData", "defaultpagetype", "aiFuncParam"})
        parameters[key] = fileInfo.value(key).toString();
    return parameters;
}

void describeRequest(OpenReport &report, const QString &path, const QString &fileId, const QVariantMap &fileInfo)
{
    report.describeFile(path, fileId);
    report.info.fileType = fileInfo.value("iscloudfile").toString() == "1" ? "cloud" : "local";
}

/// These two report what is missing.
bool checkEnvironment(const ZDrovArdoPage *page, const OpenReport &report)
{
    if (!drovApp || !page)
        report.refuse(ZTraceError::Environment, drovApp ? "page is null" : "drovApp is null");
    return drovApp && page;
}

std::shared_ptr<ZDrovServicesCobClient> readyClient(const ZDrovArdoPage *page, const OpenReport &report)
{
    if (lacksRequiredWindow(page)) {
        report.refuse(ZTraceError::InvalidParameter, "containedWnd is 0");
        return {};
    }
    auto client = ZDrovProcessHost::getGoodCobClient(page->type());
    if (!client)
        report.refuse(ZTraceError::Environment, "cobClient not ready");
    return client;
}

void expectSubWindow()
{
    perfMarkBegin("DrovaneSubWindowAdd");
    traceStashContext(ZTraceStash::SubWindowAdd);
}

void logRequest(const QString &name, int documentId, const QString &path)
{
    logInfo(QStringLiteral("%1 documentID:%2 path:%3").arg(name, QString::number(documentId), path));
}

} // namespace

bool ArdoSubPage::lacksRequiredWindow(const ZDrovArdoPage *page)
{
    return !page->containedWindow() && ZDrovUtils::isEnableDocOpenFailedOptimization();
}

void ZDrovArdoSubPage::newDocument()
{
    const ZDrovArdoPage *page = ardoPage();
    const auto client = page && !lacksRequiredWindow(page) ? ZDrovProcessHost::getGoodCobClient(page->type()) : nullptr;
    if (!client)
        return;
    logRequest("newDocument", m_documentID, m_strDocPath);
    const ZDrovFileItem file = {m_documentID, m_strDocPath, false, newDocumentParameters(m_fileInfoMap, m_password)};

    const ZTraceSpanScope span("drov.ArdoSubPage.newDocument");
    traceNumberAttr("ardo.new.documentID", m_documentID);
    traceNumberAttr("ardo.new.page_type", pageType());
    traceSetAttrString("ardo.new.doc_path", m_strDocPath);
    setLoading(true);
    perfMarkBegin("DrovaneNewDocumentIPC", makePerfDocKey(pageType(), m_strDocPath, "0"));
    expectSubWindow();

    const ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
    const TextMap login = cloud && m_openDocMode != RecoverAsNewMode ? cloud->getLoginInfoIpcRes() : TextMap();
    const QByteArray traceparent = traceExportContext();
    const auto onEnd = [self = QPointer(this), traceparent] {
        const ZTraceContextScope context(traceparent);
        const ZTraceSpanScope span("drov.ArdoSubPage.newDocument.callback");
        logInfo("newDocument ipcCallBack");
        if (self)
            self->onNewDocumentReply();
    };
    // The reply holds nothing, so a failed call ends the same way: without a window the tab closes.
    client->newDocument(qint64(page->containedWindow()), {file}, login, traceparent,
                        {nullptr, onEnd, onEnd, "ZDrovArdoSubPage::newDocument"});
}

void ZDrovArdoSubPage::openDocument()
{
    const ZPerfScope perf("ZDrovArdoSubPage::openDocument");
    const ZTraceSpanScope span("drov.ArdoSubPage.openDocument");
    EventTracing::writeMilestone(EventTracing::Milestone::OpenDocumentBegin);
    OpenReport report(m_documentID, m_pageType, OpenKeyPoint::Open);
    describeRequest(report, m_strDocPath, m_openCloudFileArgs.value("fileId"), m_fileInfoMap);

    const ZDrovArdoPage *page = ardoPage();
    if (!checkEnvironment(page, report))
        return;
    if (m_strDocPath.isEmpty())
        return report.refuse(ZTraceError::InvalidParameter, "m_strDocPath is empty", "docPath is empty");
    if (!mayLoadbyOtherComponent())
        return sendOpenDocument(report);

    // Which writer takes a cloud document is read from its package, off this thread: a package of many parts, or a
    // slow disk, held the window up for as long as the read took.
    const OpenDocMode mode = m_openDocMode;
    sendAfterEarlierLooks(mode == OpenCloudMode ? QStringList{m_strDocPath} : QStringList{},
                          [this, mode, report](const QVector<bool> &official) {
                              if (mode == OpenCloudMode && loadbyOtherComponent(false, official.value(0)))
                                  close();
                              else
                                  sendOpenDocument(report);
                          });
}

void ZDrovArdoSubPage::sendAfterEarlierLooks(const QStringList &paths,
                                             std::function<void(const QVector<bool> &official)> send)
{
    // Every request of this process waits for the looks at packages asked before it, so that the documents arrive in
    // the order asked, and the last one stays in front; one that waits for none goes out at once. What follows a
    // request to the process waits for it.
    const quint32 request = m_requests;
    const OpenDocMode mode = m_openDocMode;
    const QString path = m_strDocPath;
    const QByteArray traceparent = traceExportContext();
    const auto asking = std::make_shared<bool>(true);
    m_bOpenWaitsForWriter = true;
    findOfficialDocumentFiles(paths, zrt::zcmc::support("OfficialDocUseUOF"), this,
                              [this, request, mode, path, traceparent, asking, send](const QVector<bool> &official) {
                                  if (request != m_requests)
                                      return;
                                  m_bOpenWaitsForWriter = false;
                                  const ZTraceContextScope context(traceparent);
                                  // A document that took another path meanwhile, or a tab that has closed, lost its
                                  // process or got its window some other way, is what asked for that to open.
                                  if (m_strDocPath != path || m_openDocMode != mode || m_bClosed || m_bCrashed
                                      || m_id != 0 || m_bLoading)
                                      return;
                                  // A component in this process answers at once, and may run a dialog meanwhile.
                                  const QPointer<ZDrovArdoSubPage> alive = this;
                                  send(official);
                                  // An answer at once leaves what follows to the load that asked.
                                  if (alive && !*asking)
                                      followRequest();
                              });
    *asking = false;
}

void ZDrovArdoSubPage::sendOpenDocument(OpenReport report)
{
    const ZDrovArdoPage *page = ardoPage();
    if (!checkEnvironment(page, report))
        return;
    if (drovApp->isOpenPreview(m_pageType)) {
        // The page's open-preview helper comes back for it.
        traceSetAttrString("open.mode", "preview");
        const ZTraceSpanScope previewSpan("drov.ArdoSubPage.openDocument.openPreview");
        return report.fail("openPreview");
    }
    const auto client = readyClient(page, report);
    if (!client)
        return;
    logRequest("openDocument", m_documentID, m_strDocPath);
    if (!m_downloadInfo.isEmpty() && !m_downloadInfo.contains("fullpath"))
        return report.refuse(ZTraceError::InvalidParameter, "downloadInfo missing fullpath");

    const ZDrovFileItem file = {m_documentID, m_strDocPath, m_bEnableMacros, takeOpenParameters()};
    report.persist(OpenSent);
    ZDrovStartupCounter::instance()->drovOpenFileBegin(startupCounterApp(m_pageType));
    beginFileRequest();
    if (page->IsEnableUnifiedLoadingUI())
        showLoadingWidget(false);

    const FileRequest request = {FileRequest::Open, this, m_pageType, m_documentID, traceExportContext(), report};
    const bool sent = sendFileRequest(request, client.get(), file);
    if (!request.subPage)
        return;
    // The command goes out with one open only.
    if (sent && m_pageType == ZDrovPage::pageOfd && m_fileInfoMap.contains("extcmd"))
        m_fileInfoMap["extcmd"] = QString();
    sendOpenDocInfoColl();
}

ZDrovArdoSubPage::TextMap ZDrovArdoSubPage::takeOpenParameters()
{
    TextMap parameters;
    if (!m_password.isEmpty())
        parameters["pwd"] = m_password;
    if (const QString fileId = m_openCloudFileArgs.value("fileId"); !fileId.isEmpty())
        parameters["cloudFileId"] = fileId;
    if (m_bHideOpenDocument)
        parameters["openHide"] = "true";
    // A preview, or a start embedded in another program, shows the file as it is saved. Unsaved changes that wait in a
    // backup are the shell's to bring back, which a document that took them up here would keep from it for as long as
    // this process lives.
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (drovApp->isInPreviewMode() || (startup && (startup->getAppMode() & ZDrovStartup::EmbeddingMode)))
        parameters["asSaved"] = "true";
    // What the opener said wins.
    for (auto entry = m_fileInfoMap.cbegin(); entry != m_fileInfoMap.cend(); ++entry)
        parameters[entry.key()] = entry.value().toString();

    m_permission = m_fileInfoMap.value("permission").toString();
    // Every later open of the document names these, if only as empty.
    for (const char *key :
         {"permission", "isDeepLinkCall", "intentionCode", "open_position", "ai_func_key", "defaultpagetype"})
        m_fileInfoMap.insert(key, m_fileInfoMap.value(key));
    return parameters;
}

void ZDrovArdoSubPage::recoverDocument()
{
    const ZTraceSpanScope span("drov.ArdoSubPage.recoverDocument");
    OpenReport report(m_documentID, m_pageType, OpenKeyPoint::Recover);
    describeRequest(report, m_strDocPath, m_cloudFileInfo.value("fileId"), m_fileInfoMap);

    const auto client = checkEnvironment(ardoPage(), report) ? readyClient(ardoPage(), report) : nullptr;
    if (!client)
        return;
    if (m_recoverFileId.isEmpty())
        return report.refuse(ZTraceError::InvalidParameter, "m_recoverFileId is empty", "recoverFileId is empty");
    logRequest("recoverDocument", m_documentID, m_strDocPath);

    // What an earlier recovery did not find must not keep this one loading.
    setProperty(NotFoundProperty, {});
    report.persist(RecoverSent);
    beginFileRequest();
    // What the user may do with the document goes with it: one opened to view must not come back editable from its
    // copy or its backup.
    TextMap parameters;
    if (const QString permission = m_fileInfoMap.value("permission").toString(); !permission.isEmpty())
        parameters["permission"] = permission;
    sendFileRequest({FileRequest::Recover, this, m_pageType, m_documentID, traceExportContext(), report}, client.get(),
                    {m_documentID, m_recoverFileId, false, parameters});
}

void ZDrovArdoSubPage::openPlexaTemp()
{
    const ZPerfScope perf("ZDrovArdoSubPage::openPlexaTemp");
    const ZDrovArdoPage *page = ardoPage();
    const auto client = page && !lacksRequiredWindow(page) ? ZDrovProcessHost::getGoodCobClient(page->type()) : nullptr;
    if (!client)
        return;
    logRequest("openPlexaTemp", m_documentID, m_strDocPath);

    const QString password = m_fileInfoMap["password"].toString();
    // The list is the parts of the "addition" option as the template store gives them, empty ones too, and nothing in
    // front of them: the tab's own path is not put first, since what the process is to open is the store's to name.
    QStringList files;
    if (m_fileInfoMap.contains("addition"))
        files = m_fileInfoMap.value("addition").toString().split('|');
    beginFileRequest();

    const QPointer<ZDrovArdoSubPage> self = this;
    const auto onReply = [self] {
        logInfo("openPlexaTemp ipcCallBack");
        if (self)
            self->onPlexaTempReply();
    };
    const auto onFailure = [self] {
        if (self)
            self->setLoading(false);
    };
    client->openPlexaTemp(qint64(page->containedWindow()), files, password,
                          {nullptr, onReply, onFailure, "ZDrovArdoSubPage::openPlexaTemp"});
    if (self)
        sendOpenDocInfoColl();
}

void ZDrovArdoSubPage::beginFileRequest()
{
    setLoading(true);
    m_bShowLoadingWidget = true;
    perfMarkBegin("DrovaneOpenFile", perfDocKey());
    expectSubWindow();
}

bool ZDrovArdoSubPage::sendFileRequest(const FileRequest &request, ZDrovServicesCobClient *client,
                                       const ZDrovFileItem &file)
{
    const bool open = request.kind == FileRequest::Open;
    const auto onReply = [request, open](qint32 result) {
        open ? onOpenReply(request, result) : onRecoverReply(request, result);
    };
    const auto sent = std::make_shared<bool>(false);
    const auto onFailure = [request, open, onReply, sent](const QString &reason) {
        // An answer that cannot be read is still the end of the process's work.
        if (*sent)
            return onReply(0);
        if (request.subPage)
            request.subPage->setLoading(false);
        traceSetAttrString("ipc.exception.msg", reason);
        traceRecordError(ZTraceError::Environment, open ? "openFiles ipc exception" : "recoverDocument ipc exception");
        OpenReport report = request.report;
        report.info.keyPointLine = open ? OpenNotSent : RecoverNotSent;
        report.fail(QStringLiteral("exceptionInfo:%1").arg(reason));
    };

    const ZDrovReply<qint32> reply(nullptr, onReply, onFailure,
                                   open ? "ZDrovArdoSubPage::openDocument" : "ZDrovArdoSubPage::recoverDocument");
    const qint64 window = qint64(ardoPage()->containedWindow());
    *sent = open ? client->openFiles(window, {file}, request.traceparent, reply)
                 : client->recoverDocument(window, {file}, request.traceparent, reply);
    return *sent;
}

void ZDrovArdoSubPage::queryDocInfo()
{
    if (hostingPage())
        clientFor(pageType())
            ->queryDocInfo(m_id, {this,
                                  [this](const TextMap &info) { onQueryDocInfoReply(info); },
                                  {},
                                  "ZDrovSubPage::recv_queryDocInfo"});
}
