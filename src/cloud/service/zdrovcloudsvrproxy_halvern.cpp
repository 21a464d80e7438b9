#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/files/cooperationstats.h"
#include "cloud/files/zcloudfilehelp.h"
#include "cloud/files/zdrovclouddocsprintmgr.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "plugins/create/zcreatefilepanelmoduleutils.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/remote/remotefeatures.h"
#include "util/settings/log.h"

#include <QJsonDocument>
#include <QPointer>

// The notices that the office-space add-on of a document process sends the shell: the switch of a document between
// its local editor and the collaborative web view, preview pages, auto-save and the cowork panel.

namespace {

constexpr char HalvernTag[] = "ZDrovCloudSvrProxy::onHalvernNotify";
constexpr char CoworkPanelId[] = "dockpanel_cowork";
// The share window's preload states: 2 keeps the window for later, as 3; 4 shows the kept one.
constexpr int ShareStashedState = 3;
constexpr int ShareStashState = 2;
constexpr int ShareShowStashedState = 4;

using Payload = QMap<QString, QString>;
using WindowStep = std::function<void(ZDrovMainWindow *, const Payload &)>;

void info(const QString &message, const QString &tag = HalvernTag)
{
    writeLogInfo(message, tag);
}

QJsonObject parseArgMapJson(const Payload &payload)
{
    if (payload.isEmpty())
        return {};
    const QString argMap = payload.value("argMap");
    return argMap.isEmpty() ? QJsonObject() : JsonHelper::convertStringToQJson(argMap);
}

// The preview pages of online documents, in the order of their windows and their pages.
template <typename Visit>
bool forEachPreviewPage(const QString &fileId, Visit visit)
{
    if (!drovApp)
        return false;
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (!area)
            continue;
        for (ZDrovPage *page : area->pages()) {
            if (!page || page->type() != ZDrovPluginWidget::pageNimbraPreview)
                continue;
            const QString pageFileId = page->property("File_ID").toString();
            if (!pageFileId.isEmpty() && pageFileId.compare(fileId, Qt::CaseInsensitive) == 0) {
                visit(window, page);
                return true;
            }
        }
    }
    return false;
}

// The first document sub-page of the path in each main window.
template <typename Visit>
void forEachDocumentOfPath(const QString &path, Visit visit)
{
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (!area)
            continue;
        for (int index = 0; index < area->pageCount(); ++index) {
            const auto *page = qobject_cast<ZDrovArdoPage *>(area->pageAt(index));
            bool matched = false;
            if (ZDrovArdoSubPage *subPage = page ? page->findSubPage(path, matched) : nullptr) {
                visit(subPage);
                break;
            }
        }
    }
}

} // namespace

void ZDrovCloudSvrProxy::onHalvernNotify(const QString &command, const QMap<QString, QString> &payload)
{
    const QPointer<ZDrovCloudSvrProxy> proxy(this);
    if (command == QLatin1String("zardocloudmodule")) {
        tryInitArdoCloudWidgets();
        triggerMainwindow(payload, [proxy](ZDrovMainWindow *window, const Payload &p) {
            if (proxy)
                proxy->stepCloudModuleNotice(window, p);
        });
    } else if (command == QLatin1String("setSwitchingTipVisible")) {
        triggerMainwindow(payload, [proxy](ZDrovMainWindow *window, const Payload &p) {
            if (proxy)
                proxy->stepSetSwitchingTipVisible(window, p);
        });
    } else if (command == QLatin1String("prepareSwithToCollaWeb")) {
        tryInitArdoCloudWidgets();
        triggerMainwindow(payload, [proxy](ZDrovMainWindow *window, const Payload &p) {
            if (proxy)
                proxy->stepPrepareSwitchToCollaWeb(window, p);
        });
    } else if (command == QLatin1String("prepareCreatePanel")) {
        if (const auto prepare = ZCreateFilePanelModuleUtils::getPrepareCreatePanelWithAI())
            prepare();
    } else if (command == QLatin1String("showSaveDlgBySendMyDevice")) {
        ZDrovMainWindow *window = cloudproxy::currentMainWindow();
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        ZDrovPage *page = area ? area->currentPage() : nullptr;
        ZDrovSubPages *subPages = page ? page->subPages() : nullptr;
        if (auto *subPage = qobject_cast<ZDrovArdoSubPage *>(subPages ? subPages->currentSubPage() : nullptr))
            subPage->showSaveDlgBySendMyDevice(payload);
    } else if (command == QLatin1String("collabWorkflowFinish")) {
        triggerMainwindow(payload, [proxy](ZDrovMainWindow *window, const Payload &p) {
            if (proxy)
                proxy->stepCollabWorkflowFinish(window, p);
        });
    } else if (command == QLatin1String("forwardToNimbraPage")) {
        forwardToNimbraPage(payload);
    } else if (command == QLatin1String("preloadFinsihOpenDocsFile")) {
        preloadFinishOpenDocsFile(command, payload);
    } else if (command == QLatin1String("cooperationStatusChanged")) {
        ZCloudFileHelp::notifyDockMessage("cooperationStatusChanged", payload, this);
    } else if (command == QLatin1String("openCreateNewDocPage")) {
        ZCloudFileHelp::openCreateNewDocPage(payload);
    } else if (command.compare(QLatin1String("LabelPanelRename"), Qt::CaseInsensitive) == 0) {
        ZCloudFileHelp::showLabelRenameTip(payload);
    } else if (command == QLatin1String("checkFileOpenFromCloudDriver")) {
        checkFileOpenFromCloudDriver(payload.value("filepath"));
    } else if (command.compare("zalcmd", Qt::CaseInsensitive) == 0) {
        const QString link = payload.value("cmd");
        if (ZDrovCloudFilesMgr *files = drovApp && !link.isEmpty() ? drovApp->cloudFilesMgr() : nullptr)
            files->notifyOpenCloudFilesByCmdLine({link});
    } else if (command == QLatin1String("notifyDocOpenFinished")) {
        if (m_cloudDocsPrintMgr)
            m_cloudDocsPrintMgr->notifyOpenFileFinished(payload.value("filePath"));
        emit sigCooperationStatusChanged(payload.value("fileId"));
    } else if (command == QLatin1String("notifyClosePrintPreviewModeLoadingMask")) {
        if (m_cloudDocsPrintMgr)
            m_cloudDocsPrintMgr->closePrintPreviewLoadingMask(payload.value("filePath"));
    } else if (command == QLatin1String("shortcutClosePrintPreview")) {
        if (m_cloudDocsPrintMgr)
            m_cloudDocsPrintMgr->shortcutClosePrintPreview(payload.value("filePath"));
    } else if (command == QLatin1String("prepareMask")) {
        tryInitArdoCloudWidgets();
        triggerMainwindow(payload, [proxy](ZDrovMainWindow *window, const Payload &p) {
            if (proxy)
                proxy->stepPrepareMask(window, p);
        });
        info("prepareMask");
    } else if (command == QLatin1String("showExistingMask")) {
        triggerMainwindow(payload, [proxy](ZDrovMainWindow *window, const Payload &p) {
            if (proxy)
                proxy->stepShowExistingMask(window, p);
        });
    } else if (command == QLatin1String("recordPrepareUrlTime")) {
        const QString token = payload.value("token");
        recordLocalToCloudStep(token, "prepareUrl");
        info(QString("recordPrepareUrlTime fileid: %1").arg(token));
    } else if (command == QLatin1String("autoSaveStatusChanged")) {
        autoSaveStatusChanged(payload.value("status"), payload.value("filepath"));
    } else if (command == QLatin1String("checkDocIsCurrentActive")) {
        const QString path = payload.value("filePath");
        ZDrovArdoSubPage *subPage = nullptr;
        if (!path.isEmpty() && ZCloudFileHelp::isCurrentDocument(path, subPage) && subPage)
            subPage->zlumodlgCall("checkDocIsCurrentActive", {{"docIsActive", "true"}});
    } else if (command == QLatin1String("syncCoworkEntryVisibility")) {
        syncCoworkEntryVisibility(payload.value("visible") == QLatin1String("true"), payload.value("source"));
    }
}

void ZDrovCloudSvrProxy::forwardToNimbraPage(const QMap<QString, QString> &payload)
{
    const QString fileId = payload.value("fileId");
    const QString target = payload.value("command");
    const QString data = payload.value("payload");
    info(QString("forwardToNimbraPage: command=%1, fileId=%2").arg(target, fileId));
    if (target.isEmpty() || fileId.isEmpty()) {
        info("forwardToNimbraPage: missing command or fileId");
        return;
    }
    const bool found = forEachPreviewPage(fileId, [&](ZDrovMainWindow *, ZDrovPage *page) {
        page->setProperty("nimbraForwardCommand", target);
        page->setProperty("nimbraForwardPayload", data);
        page->notify("nimbraForwardFromHalvern");
    });
    if (!found)
        info(QString("forwardToNimbraPage: page not found, command=%1, fileId=%2").arg(target, fileId));
}

void ZDrovCloudSvrProxy::preloadFinishOpenDocsFile(const QString &command, const QMap<QString, QString> &payload)
{
    const QString fileId = payload.value("fileId");
    const bool ok = QVariant(payload.value("status")).toBool();
    reportLocalToCloudFinish(fileId, QString(), ok ? QString() : QString("preloadFinsihOpenDocsFile fail"), ok, !ok);
    info(QString("preloadFinsihOpenDocsFile fileId: %1").arg(fileId));
    forEachPreviewPage(fileId, [&](ZDrovMainWindow *window, ZDrovPage *page) {
        const QPointer<ZDrovPage> guard(page);
        if (ok) {
            page->setProperty("sharePreloadFinish", true);
            page->setProperty("openCooperationFinish", true);
            page->notify("openCooperationFinish");
        } else if (ZDrovTabBar *tabBar = window->tabBar()) {
            if (ZDrovTab *tab = tabBar->findTab(page->initialSubPage()))
                tab->tryClose();
            else
                page->close();
        }
        if (payload.value("subSource").contains("facetoface")) {
            QVariantMap info;
            for (auto it = payload.cbegin(); it != payload.cend(); ++it)
                info.insert(it.key(), it.value());
            info.insert("page", QVariant::fromValue(guard.data()));
            emit signal_faceNotify(command, info);
        }
        if (ok && guard) {
            const QJsonObject message{{"fileId", fileId},
                                      {"fileName", guard->property("fileName").toString()},
                                      {"cooperationStatus", "open"},
                                      {"widgetType", QString::number(guard->type())}};
            if (ZDrovDockPanelUtility *dock = window->getDockPanelUtility())
                dock->notifyDockMessage("dockContainer", "cooperationStatusChanged",
                                        JsonHelper::convertQJsonToString(message), "cloud", nullptr);
        }
    });
}

void ZDrovCloudSvrProxy::checkFileOpenFromCloudDriver(const QString &path)
{
    if (!drovApp)
        return;
    forEachDocumentOfPath(path, [](ZDrovArdoSubPage *subPage) {
        if (!subPage->property("checkFileUpdateOnceFlag").toBool())
            return;
        subPage->setProperty("checkFileUpdateOnceFlag", false);
        subPage->zlumodlgCall("checkNewVersionWhenPageActive",
                              {{"fileId", subPage->getClouldFileInfo().value("fileId")},
                               {"filePath", subPage->getDocPath()},
                               {"subScene", "openFile"}});
    });
}

void ZDrovCloudSvrProxy::autoSaveStatusChanged(const QString &status, const QString &path)
{
    if (!drovApp || status.isEmpty() || path.isEmpty())
        return;
    ZDrovSubPage::AutoSaveStatus state = ZDrovSubPage::AutoSaveIdle;
    if (status.compare("saving", Qt::CaseInsensitive) == 0)
        state = ZDrovSubPage::AutoSaving;
    else if (status.compare("saved", Qt::CaseInsensitive) == 0)
        state = ZDrovSubPage::AutoSaved;
    forEachDocumentOfPath(path, [state](ZDrovArdoSubPage *subPage) { subPage->setAutoSaveStatus(state); });
}

void ZDrovCloudSvrProxy::syncCoworkEntryVisibility(bool visible, const QString &source)
{
    if (!drovApp)
        return;
    ZxLoggerLite::writeInfo(
        cloudproxy::LogTag,
        QString("onHalvernNotify::syncCoworkEntryVisibility: visible:%1, source:%2").arg(visible ? "1" : "0", source));
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovDockPanelUtility *dock = window ? window->getDockPanelUtility() : nullptr;
        if (!dock)
            continue;
        dock->setDockPanelEntryVisible(CoworkPanelId, visible);
        if (visible)
            dock->notifyCoworkPanelVisibilityChanged(dock->isDockPanelVisible(CoworkPanelId));
    }
}

// The window steps of the switch between the local editor and the collaborative view. Each runs for a main window
// that hosts the document of the notice, and does nothing without the cloud widgets.

void ZDrovCloudSvrProxy::stepCloudModuleNotice(ZDrovMainWindow *window, const QMap<QString, QString> &payload)
{
    const QVariantMap arguments = parseArgMapJson(payload).toVariantMap();
    const int preLoadType = arguments.value("SharePreLoadStatusType", 0).toInt();
    bool closeAfter = isSupportShareAndCooperationV2();
    if (arguments.contains("bCloseWorkFlowAfterEnableLink"))
        closeAfter = arguments.value("bCloseWorkFlowAfterEnableLink").toBool();
    if (m_cloudWidgets) {
        if (preLoadType == ShareShowStashedState) {
            m_cloudWidgets->showStashedShareWindow();
        } else {
            if (!closeAfter && preLoadType == ShareStashState) {
                QVariantMap stashed = arguments;
                stashed.insert("SharePreLoadStatusType", ShareStashedState);
                m_cloudWidgets->stashShowShareWindowContext(window, stashed);
            }
            m_cloudWidgets->showShareWindow(window, arguments);
            m_cloudWidgets->activateToggleModeLoadingMask(window);
        }
    }
    info(QString("swithToCollaWeb stashShowShareWindowContext preLoadType: %1, argString: %2")
             .arg(preLoadType)
             .arg(payload.value("argMap")),
         "ZDrovCloudSvrProxy::stepCloudModuleNotice");
}

void ZDrovCloudSvrProxy::stepSetSwitchingTipVisible(ZDrovMainWindow *window, const QMap<QString, QString> &payload)
{
    if (!m_cloudWidgets)
        return;
    const QVariantMap arguments = parseArgMapJson(payload).toVariantMap();
    if (arguments.value("bShow").toBool())
        m_cloudWidgets->showToggleModeLoadingMask(window);
    else
        m_cloudWidgets->closeToggleModeLoadingMask(window, ZDrovArdoCloudWidgets::Default,
                                                   arguments.value("errorMsg").toString(),
                                                   arguments.value("status").toBool());
}

void ZDrovCloudSvrProxy::watchMask(QWidget *mask, const QString &token)
{
    if (!mask)
        return;
    mask->setProperty("token", token);
    connect(mask, SIGNAL(timeout()), this, SLOT(onMaskShowTimeOut()), Qt::UniqueConnection);
}

std::function<void()> ZDrovCloudSvrProxy::showExistingMaskWhenReady(ZDrovMainWindow *window)
{
    const QPointer<ZDrovCloudSvrProxy> proxy(this);
    const QPointer<ZDrovMainWindow> target(window);
    return [proxy, target] {
        if (proxy && proxy->m_cloudWidgets && target)
            proxy->m_cloudWidgets->showExistToggleModeLoadingMask(target);
    };
}

void ZDrovCloudSvrProxy::stepPrepareSwitchToCollaWeb(ZDrovMainWindow *window, const QMap<QString, QString> &payload)
{
    if (!m_cloudWidgets)
        return;
    const QVariantMap arguments = parseArgMapJson(payload).toVariantMap();
    const QString token = arguments.value("token").toString();
    recordLocalToCloudShowMask(window, token);
    m_cloudWidgets->setSwitchType(ZDrovArdoCloudWidgets::PcToWeb);
    QWidget *mask = m_cloudWidgets->prepareToggleModeLoadingMask(window, arguments, showExistingMaskWhenReady(window));
    watchMask(mask, token);
    info(QString("prepareSwithToCollaWeb fileid: %1").arg(token), "ZDrovCloudSvrProxy::stepPrepareSwitchToCollaWeb");
}

void ZDrovCloudSvrProxy::stepCollabWorkflowFinish(ZDrovMainWindow *, const QMap<QString, QString> &payload)
{
    if (!m_cloudWidgets)
        return;
    const QVariantMap arguments = parseArgMapJson(payload).toVariantMap();
    m_cloudWidgets->setWebLoadStartTime(arguments.value("workFlowEndTime").toDateTime());
}

void ZDrovCloudSvrProxy::stepPrepareMask(ZDrovMainWindow *window, const QMap<QString, QString> &payload)
{
    if (!m_cloudWidgets || !window)
        return;
    m_cloudWidgets->setSwitchType(ZDrovArdoCloudWidgets::PcToWeb);
    m_cloudWidgets->prepareToggleModeLoadingMask(window, parseArgMapJson(payload).toVariantMap(), [] {});
    ZDrovCentralArea *area = window->centralArea();
    ZDrovPage *page = area ? area->addPage(ZDrovPluginWidget::pageCloudDocs, QString(), {}) : nullptr;
    if (page && drovApp && drovApp->isDocumentIndividualWinMode())
        page->setProperty("collaborationSwitchingFlag", true);
}

void ZDrovCloudSvrProxy::stepShowExistingMask(ZDrovMainWindow *window, const QMap<QString, QString> &payload)
{
    if (!m_cloudWidgets)
        return;
    const QJsonObject arguments = parseArgMapJson(payload);
    if (arguments.isEmpty())
        return;
    QPointer<QWidget> mask = m_cloudWidgets->findToggleModeLoadingMask(window);
    if (!mask) {
        m_cloudWidgets->setSwitchType(ZDrovArdoCloudWidgets::PcToWeb);
        mask = m_cloudWidgets->prepareToggleModeLoadingMask(window, arguments.toVariantMap(),
                                                            showExistingMaskWhenReady(window));
    } else {
        m_cloudWidgets->showExistToggleModeLoadingMask(window);
    }
    const QString token = arguments.value("token").toString();
    recordLocalToCloudShowMask(window, token);
    watchMask(mask, token);
    info(QString("showExistingMask fileid: %1").arg(token), "ZDrovCloudSvrProxy::stepShowExistingMask");
}
