// Commands and notices that a document's tab sends to the document process.

#include "docpages/subpage/zdrovardosubpage.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/files/zdrovcloudfilestatus.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovutils.h"

#include <QFileInfo>

#include <memory>

namespace {

constexpr char logTag[] = "ZDrovArdoSubPage";
constexpr char transferEntrance[] = "tab_rightclick";

/// The client of the page's process. Without a page it is one whose calls return false, as it is without a process.
std::shared_ptr<ZDrovServicesCobClient> clientOf(const ZDrovArdoPage *page)
{
    return page ? clientFor(page->type()) : std::make_shared<ZDrovServicesCobClient>();
}

bool isOfdPage(const ZDrovArdoPage *page)
{
    return page && page->type() == ZDrovPage::pageOfd;
}

/// Whether a call that names the page's window may be made; without the optimisation that window may be 0.
bool mayAddressWindow(const ZDrovArdoPage *page)
{
    return page && (page->containedWindow() != 0 || !ZDrovUtils::isEnableDocOpenFailedOptimization());
}

void refreshCloudState(const QString &path)
{
    const ZDrovCloudFilesStatusMgr *states = drovApp ? drovApp->cloudFilesStatusMgr() : nullptr;
    if (ZDrovCloudFileStatus *state = states ? states->getItem(path) : nullptr)
        state->refreshState();
}

/// The OFD component has no share dialog of its own.
void showCloudShareDialog(ZDrovCloudSvrProxy *cloud, const ZDrovArdoSubPage *document, const QString &shareFrom)
{
    const QString path = document->getDocPath();
    const bool inCloud = dozovov::checkIsCloudFile(path);
    ardo::lumo::ShowFileShareDlgArg request;
    request.appName = "ardooffice";
    request.fileName = QFileInfo(path).fileName().toStdString();
    if (inCloud)
        request.fileId = document->getClouldFileInfo().value("fileid").toStdString();
    if (!inCloud || QFileInfo::exists(path))
        request.filePath = path.toStdString();
    if (shareFrom == transferEntrance)
        request.extraParam = {{"sharePageType", "sendPhone"}};
    cloud->showFileShareDlg(request);
}

bool isManualClose(ZDrovSubPage::ClosePageMode mode)
{
    switch (mode) {
    case ZDrovSubPage::ClosedByButton:
    case ZDrovSubPage::ClosedByMenu:
    case ZDrovSubPage::ClosedByMenuRightTabs:
    case ZDrovSubPage::ClosedByMenuOtherTabs:
    case ZDrovSubPage::ClosedByMenuAllTabs:
    case ZDrovSubPage::ClosedManually:
        return true;
    default:
        return false;
    }
}

/// A value of the switches that a plug-in action carries, in Base64, as its last field.
QString actionSwitch(const QString &action, const QString &key)
{
    const QByteArray switches = QByteArray::fromBase64(action.section('&', -1).toUtf8());
    return ZAppContext::stringToSwitchMap(QString::fromUtf8(switches)).value(key).toString();
}

/// An action that names no document is for a new one.
bool isActionFor(ZDrovArdoSubPage::OpenDocMode mode, const QString &target, bool targetIsThisDocument)
{
    switch (mode) {
    case ZDrovArdoSubPage::NoOpenMode:
        return false;
    case ZDrovArdoSubPage::NewDocumentMode:
    case ZDrovArdoSubPage::RecoverAsNewMode:
        return target.isEmpty();
    default:
        return targetIsThisDocument;
    }
}

bool sendPluginAction(const ZDrovArdoPage *page, const QString &action)
{
    const auto logReply = [] { ZxLoggerLite::writeInfo(logTag, "transmitPluginActionEx ipcCallBack"); };
    return clientOf(page)->transmitPluginActionEx(qint64(page->containedWindow()), action,
                                                  {page, logReply, {}, "ZDrovArdoSubPage::transmitPluginActionEx"});
}

} // namespace

void ZDrovArdoSubPage::docSave()
{
    clientOf(hostingPage())->docSave(m_id, {this});
    m_bBackupFile = false;
}

void ZDrovArdoSubPage::docSaveAs()
{
    clientOf(hostingPage())->docSaveAs(m_id, {this});
}

void ZDrovArdoSubPage::docShowProperty()
{
    clientOf(hostingPage())->docShowProperty(m_id, {this});
}

void ZDrovArdoSubPage::docEncryption()
{
    clientOf(hostingPage())->docEncryption(m_id, {this});
}

void ZDrovArdoSubPage::docCloudReset()
{
    clientOf(hostingPage())->docCloudReset(m_id, {this});
}

void ZDrovArdoSubPage::docCloudUploadRightNow()
{
    clientOf(hostingPage())->docCloudUploadRightNow(m_id, {this});
}

void ZDrovArdoSubPage::docShowCloudFileHistroy()
{
    clientOf(hostingPage())->docShowCloudFileHistroy(m_id, {this});
}

void ZDrovArdoSubPage::triggerCmd(const QString &cmd)
{
    clientOf(hostingPage())->triggerCommand(m_id, cmd, {this});
}

void ZDrovArdoSubPage::docUploadToCloud()
{
    if (m_bBackupFile && pageType() == ZDrovPage::pageMarrel) {
        if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
            window->saveFileToCloudExportPdf(m_recoverFileId);
    } else if (isOfdPage(ardoPage())) {
        drovApp->on_processHost_showSaveAsDialog(qint64(ardoPage()->containedWindow()), m_id, true);
    } else {
        clientOf(hostingPage())->docUploadToCloud(m_id, {this});
    }
}

void ZDrovArdoSubPage::docCloudRefresh()
{
    if (isOfdPage(ardoPage()))
        refreshCloudState(m_strDocPath);
    else
        clientOf(hostingPage())->docCloudRefresh(m_id, {this});
}

void ZDrovArdoSubPage::docShareLink(const QString &shareFrom)
{
    if (!ardoPage())
        return;
    ZDrovCloudSvrProxy *cloud = currentCloudService();
    if (isOfdPage(ardoPage()) && cloud) {
        if (!currentCloudLogin().isLogined) {
            cloud->login(ZDrovCloudSvrProxy::AdType::Share, {}, {});
            return;
        }
        showCloudShareDialog(cloud, this, shareFrom);
    } else {
        clientOf(hostingPage())->docShareLink(m_id, shareFrom, {this});
    }
    dozovov::postEvent("zdrovane_doc_share", {{"pagetype", ZDrovPluginWidget::convertWidgetType(pageType())}});
}

void ZDrovArdoSubPage::docTransfer(const QString &shareFrom)
{
    if (isOfdPage(ardoPage())) {
        refreshCloudState(m_strDocPath);
        docShareLink(transferEntrance);
    } else {
        clientOf(hostingPage())->docShareLink(m_id, shareFrom, {this});
    }
}

bool ZDrovArdoSubPage::docMethodCall(const QString &method, const TextMap &arguments, bool reportAnswer)
{
    const auto report = [this, reportAnswer](const TextMap &answer) {
        if (reportAnswer)
            emit sigDocMethodCallResult(answer);
    };
    // An answer that cannot be read counts as an empty one; a call that could not be sent has none.
    const auto sent = std::make_shared<bool>(false);
    const auto onFailure = [report, sent] {
        if (*sent)
            report({});
    };
    *sent = clientOf(hostingPage())->docMethodCall(method, arguments, {this, report, onFailure});
    ZxLoggerLite::writeError("ZDrovSubPage", QString("docMethodCall result: %1").arg(*sent));
    return *sent;
}

void ZDrovArdoSubPage::zlumodlgCall(const QString &method, const TextMap &arguments,
                                    const std::function<void(const TextMap &)> &done)
{
    if (isOfdPage(ardoPage()) && method == "uploadLocalFile") {
        on_action_docSaveToCloud();
        return;
    }
    const auto deliver = [done](const TextMap &answer) {
        if (done && !answer.isEmpty())
            done(answer);
    };
    // The answer is the caller's, whether or not the tab is still there.
    clientOf(hostingPage())->ipcCall(method, arguments, {nullptr, deliver, {}, "ZDrovArdoSubPage::zlumodlgCall"});
}

void ZDrovArdoSubPage::notifyDocCloseInfo()
{
    zlumodlgCall("onDrovDocCloseInfo", {{"bManualClose", isManualClose(getCloseMode()) ? "true" : "false"},
                                        {"fileId", m_cloudFileInfo.value("fileId")}});
}

void ZDrovArdoSubPage::insertPictureToDocument(int requestId, const QString &path)
{
    const auto report = [this, requestId](bool ok) { emit insertPictureResult(requestId, ok); };
    clientOf(hostingPage())->insertPictureToDocument(m_documentID, path, {this, report});
}

void ZDrovArdoSubPage::notifyDocOutWard()
{
    if (m_secDocControl != OutwardSecDocControl)
        return;
    clientOf(ardoPage())->notifyDocOutWard({this});
    m_secDocControl = 0;
}

void ZDrovArdoSubPage::notifyOnlineFileAction()
{
    const ZDrovArdoPage *page = ardoPage();
    if ((!m_downloadInfo.isEmpty() && !m_downloadInfo.contains("onlineaction")) || !mayAddressWindow(page))
        return;
    QJsonObject action;
    for (auto entry = m_downloadInfo.cbegin(); entry != m_downloadInfo.cend(); ++entry)
        action.insert(entry.key(), entry.value().toString());
    const auto logReply = [] { ZxLoggerLite::writeInfo(logTag, "notifyOnlineFileAction ipcCallBack"); };
    // The action is a courtesy to the process: its failure is worth a note, not an error.
    const auto logFailure = [](const QString &reason) {
        ZxLoggerLite::writeInfo("ZDrovArdoSubPage::notifyOnlineFileAction", reason);
    };
    clientOf(page)->notifyOnlineFileAction(qint64(page->containedWindow()), JsonHelper::convertQJsonToString(action),
                                           {this, logReply, logFailure, ZDrovReplyBase::Unreported});
}

bool ZDrovArdoSubPage::notifyDrovDockMessage(const QString &message)
{
    const ZDrovArdoPage *page = hostingPage();
    if (!page) {
        ZxLoggerLite::writeWarning("ZDrovArdoSubPage::notifyDrovDockMessage", "page is empty");
        return false;
    }
    return clientFor(page->type())->notifyDrovDockMessage(m_id, message, {this});
}

bool ZDrovArdoSubPage::notifyStartPage(const QString &message)
{
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    return area && area->handToStartPage(message);
}

void ZDrovArdoSubPage::notifyClientSubWindowBreakIO()
{
    if (ZDrovArdoPage *page = ardoPage())
        page->notifyClientSubWindowBreakIO(m_id);
}

void ZDrovArdoSubPage::transmitComponentSwitchTab()
{
    ZPerfScope perf("ZDrovArdoSubPage::transmitComponentSwitchTab");
    ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    const ZDrovArdoPage *page = ardoPage();
    if (!startup || !mayAddressWindow(page) || !ZDrovProcessHost::getGoodCobClient(page->type()))
        return;

    const QStringList actions = startup->getComponentSwitchTabInfo();
    startup->setComponentSwtichTab({});
    for (const QString &action : actions) {
        const QString fileId = actionSwitch(action, "fileid");
        const bool isOwnId = m_openCloudFileArgs.value("fileId").compare(fileId, Qt::CaseInsensitive) == 0;
        if (!isActionFor(m_openDocMode, fileId, isOwnId) || !sendPluginAction(page, action))
            return;
    }
}

void ZDrovArdoSubPage::transmitPluginActionEx()
{
    ZPerfScope perf("ZDrovArdoSubPage::transmitPluginActionEx");
    ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    const QString action = startup ? startup->getPluginActionInfoEx() : QString();
    if (action.isEmpty())
        return;
    const QString path = actionSwitch(action, "file");
    if (!isActionFor(m_openDocMode, path, os::pathKey(path) == os::pathKey(m_strDocPath)))
        return;

    startup->setPluginActionInfoEx({});
    if (!m_strDocPath.isEmpty() && mayAddressWindow(ardoPage()))
        sendPluginAction(ardoPage(), action);
}
