/*
 * Acts on notices from the cloud side and carries a file through its switch from cloud to local
 * editing. A switch starts in respondToBeginCloseCollaboration and ends when the file has opened;
 * with parallel close enabled it also waits for the close result, and these two events may come in
 * either order. The pending set, the closed set and the map of waiting windows, keyed by file id,
 * record which of them has arrived. Much of the rest hands calls on to the dialog library or the
 * cloud module.
 */
#include "zdrovcloudsvrproxy_p.h"

#include "app/zdrovapplication.h"
#include "cloud/collab/parallelclose.h"
#include "cloud/collab/zdrovardocloudwidgets.h"
#include "cloud/files/cooperationstats.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/remote/zdomainmgr.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/close/zdrovclosehandler.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/zcc.h"

#include <QDateTime>
#include <QLibrary>

namespace {

constexpr char CoworkPanelId[] = "dockpanel_cowork";
constexpr char DockContainerId[] = "dockContainer";
constexpr char CooperationStatusChanged[] = "cooperationStatusChanged";

// Null when there is no main window, so callers test the result before using it.
ZDrovDockPanelUtility *currentDockPanelUtility()
{
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    return window ? window->getDockPanelUtility() : nullptr;
}

// A missing window or dock utility counts as a hidden panel.
bool isCoworkPanelVisible()
{
    const ZDrovDockPanelUtility *dock = currentDockPanelUtility();
    return dock && dock->isDockPanelVisible(CoworkPanelId);
}

// The data of a cooperation notice with the file's name decoded.
QString cooperationDockMessage(const QJsonObject &data)
{
    // Works on a copy, and a notice without fileNameBase64 goes through with its members
    // unchanged.
    QJsonObject message = data;
    if (message.contains("fileNameBase64")) {
        // Taking the encoded member out while reading it leaves just the decoded name in the
        // message: fileNameBase64 "YS5kb2N4" becomes fileName "a.docx".
        const QByteArray name = QByteArray::fromBase64(message.take("fileNameBase64").toString().toLatin1());
        message.insert("fileName", QString::fromUtf8(name));
    }
    return JsonHelper::convertQJsonToString(message);
}

// The window is brought to the front before the address is worked out, so it comes forward even if
// no page can be opened.
void openAiAssistantPage()
{
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    if (!window)
        return;
    window->showToFront(true, true, false);
    ZDrovCentralArea *area = window->centralArea();
    if (!area)
        return;
    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    const QString fallback = domains ? domains->getDomainUrl("ardoombrelweb") : QString();
    // A configured address wins over the one from the domain manager. If neither gives one, no
    // page is added.
    const QString url = zrt::zcc::value("ardooffice/plugins/zstartpage/aiAssistantUrl", fallback).toString();
    if (url.isEmpty())
        return;
    // Both placeholders are filled in one pass, so a percent sequence inside the address is not
    // mistaken for the second one. The new page becomes current only if it was created.
    if (ZDrovPage *page = area->addBrowserPage(QString("%1?jumpfrom=%2").arg(url, "shortcut"), true,
                                               ZDrovPluginWidget::pageBrowser, nullptr, {}, QString()))
        area->setCurrentPage(page);
}

} // namespace

// Chooses the reaction by the notice's type. An unknown type is ignored, and a missing key reads
// as an empty string, so each branch must cope with empty values.
void ZDrovCloudSvrProxy::onNotifyActionsMapDefault(const QMap<QString, QString> &notice)
{
    const QString type = notice.value("type");
    if (type == QLatin1String("CloudSpaceStorageInfoUpdated")) {
        // Replaces the previous entry for the personal workspace; the sizes are handed over as the
        // text of the notice.
        m_cloudSpaceInfoCache.insert(cloudproxy::PersonalWorkspaceId,
                                     {notice.value("usedSize"), notice.value("totalSize")});
    } else if (type == QLatin1String(CooperationStatusChanged)) {
        ZDrovMainWindow *window = cloudproxy::currentMainWindow();
        const QJsonObject data = JsonHelper::convertStringToQJson(notice.value("data"));
        // Text that yields no JSON members is dropped here, so the dock is not sent an empty
        // message.
        if (!window || data.isEmpty())
            return;
        if (ZDrovDockPanelUtility *dock = window->getDockPanelUtility())
            dock->notifyDockMessage(DockContainerId, CooperationStatusChanged, cooperationDockMessage(data), "cloud",
                                    nullptr);
    } else if (type == QLatin1String("shortcutShowWindow")) {
        ZDrovMainWindow *window = cloudproxy::currentMainWindow();
        if (!window)
            return;
        // The shortcut toggles: a window that is visible, active and not minimized is minimized,
        // and in any other state, such as visible behind another window, it is brought to the
        // front.
        if (window->isVisible() && window->isActiveWindow() && !window->isMinimized())
            window->showMinimized();
        else
            window->showToFront(true, true, false);
    } else if (type == QLatin1String("shortcutOmbrel")) {
        openAiAssistantPage();
    } else if (type == QLatin1String("exitProcess")) {
        // Other senders of exitProcess are ignored; only cleanSpace starts the close handler.
        if (notice.value("from") == QLatin1String("cleanSpace") && drovApp)
            (new ZDrovCloseHandler(drovApp))->run();
    } else if (type == QLatin1String("unloginBubbleVuzDataUpdate")) {
        if (drovApp) {
            for (ZDrovMainWindow *window : drovApp->mainWindows())
                window->resetUnloginBubbleResetShownSet();
        }
    } else if (type == QLatin1String("showCoworkPanel")) {
        bool show = true;
        // Without autoTogglePanelVisible the panel is always asked to show. With it, a visible
        // panel gives show = false and a hidden one gives show = true; with no dock utility to
        // ask, show stays true.
        if (notice.value("autoTogglePanelVisible") == QLatin1String("true") && currentDockPanelUtility())
            show = !isCoworkPanelVisible();
        emit sigShowCoworkPanel(show, notice.value("data"));
    } else if (type == QLatin1String("hideCoworkPanel")) {
        // No signal is sent for a panel that is already hidden.
        if (isCoworkPanelVisible())
            emit sigShowCoworkPanel(false, notice.value("data"));
    } else if (type == QLatin1String("switchActivePanel")) {
        ZCoworkDockPanelProxy::switchActivePanel(notice.value("target") == QLatin1String("cowork"));
    }
}

// Marks the file as pending and clears what an earlier switch of the same file left behind.
// Otherwise an old close result or waiting window could end the new switch too early.
void ZDrovCloudSvrProxy::respondToBeginCloseCollaboration(const QString &fileId)
{
    if (fileId.isEmpty())
        return;
    beginParallelClose(fileId);
    m_pendingCooperationFiles.insert(fileId);
    m_closedCooperationFiles.remove(fileId);
    m_cooperationWaitingWindows.remove(fileId);
}

// Callers must have checked m_cloudWidgets, which is used here without a test. A null window skips
// only the mask; the finish is still reported.
void ZDrovCloudSvrProxy::finishCollaborationSwitch(ZDrovMainWindow *window, const QString &fileId)
{
    if (window)
        m_cloudWidgets->closeToggleModeLoadingMask(window, ZDrovArdoCloudWidgets::Default, QString(), true);
    reportCloudToLocalFinish(fileId, "finish", QString(), true, true);
}

// Handles the opening half of a switch. If file "7" is pending and its close result is outstanding
// under parallel close, "7" moves to the waiting map. If its close has already succeeded, or
// parallel close is off, the switch finishes at once.
void ZDrovCloudSvrProxy::respondToCloudFileOpenFinish(ZDrovMainWindow *window, const QString &fileId)
{
    // A file already in the waiting map has had its opening counted, so a repeated notice must not
    // record the step again.
    if (!window || fileId.isEmpty() || !m_cloudWidgets || m_cooperationWaitingWindows.contains(fileId))
        return;
    // The explicit flag is cleared for any opened file, even one that is not part of a tracked
    // switch, hence before the next test.
    m_collaborationSwitchingFlags.remove(fileId);
    if (!m_pendingCooperationFiles.contains(fileId) && !m_closedCooperationFiles.contains(fileId))
        return;
    m_pendingCooperationFiles.remove(fileId);
    recordCloudToLocalStep(fileId, "openfilefinish", QDateTime::currentMSecsSinceEpoch());
    if (isParallelCloseCollaborationEnabled() && !m_closedCooperationFiles.contains(fileId)) {
        // The local document is still closing; the switch ends with its result.
        m_cooperationWaitingWindows.insert(fileId, window);
        return;
    }
    // The closed mark is removed only after the finish, and listeners are told last, when the sets
    // no longer hold the file.
    finishCollaborationSwitch(window, fileId);
    m_closedCooperationFiles.remove(fileId);
    emit sigCooperationStatusChanged(fileId);
}

// Handles the closing half of a switch. A success that comes after the opening finishes the switch
// with the stored window; one that comes first is remembered in the closed set until the opening
// arrives.
void ZDrovCloudSvrProxy::slot_closeCooperationResult(const QString &fileId, bool ok)
{
    if (fileId.isEmpty() || !m_cloudWidgets || m_closedCooperationFiles.contains(fileId))
        return;
    // Ignores results for files not being switched, including those whose switch ended at the
    // opening because parallel close was off.
    if (!m_pendingCooperationFiles.contains(fileId) && !m_cooperationWaitingWindows.contains(fileId))
        return;
    m_pendingCooperationFiles.remove(fileId);
    // A failed close takes the file out of both states and ends its parallel close, so it is not
    // remembered as closed.
    if (!ok) {
        m_cooperationWaitingWindows.remove(fileId);
        endParallelClose(fileId);
        return;
    }
    if (m_cooperationWaitingWindows.contains(fileId)) {
        // Taking the window out of the map ends the waiting state, so a repeated result is stopped
        // by the checks above.
        finishCollaborationSwitch(m_cooperationWaitingWindows.take(fileId), fileId);
        return;
    }
    m_closedCooperationFiles.insert(fileId);
}

// A pending file counts as switching even if its flag was set to false; otherwise the stored flag
// decides, and a file without one is not switching.
bool ZDrovCloudSvrProxy::collaborationSwitchingFlag(const QString &fileId) const
{
    if (fileId.isEmpty())
        return false;
    return m_pendingCooperationFiles.contains(fileId) || m_collaborationSwitchingFlags.value(fileId, false);
}

// Setting false stores an entry rather than removing it; the entry goes when the file's opening is
// handled.
void ZDrovCloudSvrProxy::setCollaborationSwitchingFlag(const QString &fileId, bool flag)
{
    if (!fileId.isEmpty())
        m_collaborationSwitchingFlags.insert(fileId, flag);
}

void ZDrovCloudSvrProxy::notifyStopCollaboration(const QJsonObject &data)
{
    emit sigNotifyStopCollaboration(data);
}

// Judged by the visible mask on the current main window, not by the file sets, so a switch without
// a mask there reads as false.
bool ZDrovCloudSvrProxy::isSwitchingWebPCStatus()
{
    ZDrovMainWindow *window = cloudproxy::currentMainWindow();
    const QWidget *mask = window && m_cloudWidgets ? m_cloudWidgets->findToggleModeLoadingMask(window) : nullptr;
    return mask && mask->isVisible();
}

void ZDrovCloudSvrProxy::closeShareWindow()
{
    if (m_cloudWidgets)
        m_cloudWidgets->closeShareWindow();
}

void ZDrovCloudSvrProxy::respondToPageOrDocSwitched(ZDrovMainWindow *window, const QString &fromApp,
                                                    const QString &toApp)
{
    if (!window)
        return;
    // The window id travels as decimal text because the call's arguments are strings.
    lumoIpcCall("notifyPageOrDocSwitched",
                {{"winId", QString::number(quint64(window->winId()))}, {"fromApp", fromApp}, {"toApp", toApp}});
}

void ZDrovCloudSvrProxy::respondToStartPageTobeSwitchedOut(ZDrovMainWindow *window)
{
    if (!window)
        return;
    lumoIpcCall("notifyStartPageTobeSwitchedOut", {{"winId", QString::number(quint64(window->winId()))}});
}

// The dialog library's functions: each is looked up once the library has loaded, once per process, and given its
// caller's arguments unchanged.

bool ZDrovCloudSvrProxy::clearCooperativeDoc(const QString &fileId)
{
    using Function = bool (*)(const QString &);
    if (!_initLumoDlg())
        return false;
    // The static is reached only after the library has loaded, so a failed load is not cached and
    // a later call can still find the function. False can mean a missing library, a missing export
    // or the function's own answer.
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("ClearCooperativeDoc"));
    return function && function(fileId);
}

ZDrovTab *ZDrovCloudSvrProxy::componentLabelPanel_getTab()
{
    using Function = QPointer<ZDrovTab> (*)();
    if (!_initLumoDlg())
        return nullptr;
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("componentLabelPanel_getTab"));
    // The export returns a guarded pointer by value; data() gives null if the tab has already been
    // destroyed.
    return function ? function().data() : nullptr;
}

bool ZDrovCloudSvrProxy::componentLabelPanel_isVisible()
{
    using Function = bool (*)();
    if (!_initLumoDlg())
        return false;
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("componentLabelPanel_isVisible"));
    return function && function();
}

bool ZDrovCloudSvrProxy::componentLabelPanel_isAvailable()
{
    if (!_initLumoDlg())
        return false;
    // The panel counts as available when the library exports the function that shows it; nothing
    // is called.
    static const bool available = m_lumoDlgLibrary->resolve("componentLabelPanel_setVisible") != nullptr;
    return available;
}

bool ZDrovCloudSvrProxy::componentLabelPanel_halvernNotify(const QMap<QString, QString> &notice)
{
    using Function = bool (*)(const QMap<QString, QString> &);
    if (!_initLumoDlg())
        return false;
    static const auto function =
        reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("componentLabelPanel_halvernNotify"));
    return function && function(notice);
}

void ZDrovCloudSvrProxy::componentLabelPanel_setVisible(bool show, bool hover, const QString &source, int pageType,
                                                        ZDrovTab *tab, bool flag)
{
    using Function = void (*)(bool, bool, const QString &, int, ZDrovTab *, bool);
    if (!_initLumoDlg())
        return;
    static const auto function =
        reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("componentLabelPanel_setVisible"));
    if (function)
        function(show, hover, source, pageType, tab, flag);
}

bool ZDrovCloudSvrProxy::componentLabelPanel_supportRename()
{
    using Function = bool (*)();
    if (!_initLumoDlg())
        return false;
    // A library without this export reads as not supporting renaming.
    static const auto function =
        reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("componentLabelPanel_supportRename"));
    return function && function();
}

bool ZDrovCloudSvrProxy::cooperationStatusOpenFile(const QMap<QString, QString> &file, QWidget *parent)
{
    using Function = bool (*)(const QMap<QString, QString> &, QWidget *);
    if (!_initLumoDlg())
        return false;
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("cooperationStatusOpenFile"));
    return function && function(file, parent);
}

bool ZDrovCloudSvrProxy::cooperativeDocHasOpened(const QString &fileId)
{
    using Function = bool (*)(const QString &);
    if (!_initLumoDlg())
        return false;
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("CooperativeDocHasOpened"));
    return function && function(fileId);
}

bool ZDrovCloudSvrProxy::isLabelRelaying(QWidget *page)
{
    using Function = bool (*)(QWidget *);
    if (!_initLumoDlg())
        return false;
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("isLabelRelaying"));
    return function && function(page);
}

void ZDrovCloudSvrProxy::showDocCooperationStatus(QWidget *parent, const QString &fileId, int documentId)
{
    using Function = void (*)(QWidget *, const QString &, int);
    if (!_initLumoDlg())
        return;
    // The export's name differs from this method's, and the lookup needs the exact spelling, so
    // renaming the method must leave the string alone.
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("ShowDocCooperativeStatus"));
    if (function)
        function(parent, fileId, documentId);
}

bool ZDrovCloudSvrProxy::zlumoDlg_halvernNotify(const QMap<QString, QString> &notice)
{
    using Function = bool (*)(const QMap<QString, QString> &);
    if (!_initLumoDlg())
        return false;
    static const auto function = reinterpret_cast<Function>(m_lumoDlgLibrary->resolve("zlumoDlg_halvernNotify"));
    return function && function(notice);
}
