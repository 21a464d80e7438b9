#include "mainwindow/zdrovmainwindow_p.h"

#include "app/boot/zdrovsysinfo.h"
#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/timing/zdrovstartupcounter.h"
#include "diagnostics/trace/zdrovperfutil.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/accessibility/zaccessiblewidget.h"
#include "dozovov/core/inputaids.h"
#include "eventtracing.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/header/zdrovwindowtitlebuttongroup.h"
#include "mainwindow/taskbar/zdrovtaskbarregister.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovpage.h"
#include "util/settings/log.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovwindowtool.h"
#include "util/widgets/modaldialogover.h"
#include "zdrovcentralarea.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <algorithm>
#include <qpa/qwindowsysteminterface.h>

namespace {

constexpr uint Active = 1;
constexpr uint Inactive = 0;

ZDrovSysInfo *sysInfo()
{
    return drovApp ? drovApp->sysInfo() : nullptr;
}

bool isForegroundEnforcingAllowed()
{
    static const bool allowed =
        ZDrovSettings().value("Application Settings/mainwin_allow_foreground_enforce", true).toBool();
    return allowed;
}

bool isModalProxy(const QWidget *modal)
{
    return modal && modal->property("isModalProxyWidget").toBool();
}

/// The other main window in which a document process is showing a modal dialog.
ZDrovMainWindow *modalWindowBesides(const ZDrovMainWindow *window)
{
    ZDrovMainWindow *modal = isModalProxy(QApplication::activeModalWidget()) ? drovApp->modalMainWindow() : nullptr;
    return modal && modal != window && drovApp->mainWindows().contains(modal) && modal->isVisible() ? modal : nullptr;
}

/// While a document process's dialog holds the whole shell back, a window of the shell that is picked brings that
/// dialog forward with the keyboard in it, or else the window that the dialog is over. Where the window manager does
/// not lead the user to the dialog itself, the user would be left at a window that takes no input.
void presentDocumentDialog(const ZDrovMainWindow *window)
{
    if (!isModalProxy(QApplication::activeModalWidget()))
        return;
    if (const qint64 dialog = drovApp->modalDocumentDialog())
        ZDrovWindowTool::bringToFront(dialog);
    else if (ZDrovMainWindow *modal = modalWindowBesides(window))
        ZDrovWindowTool::bringToFront(modal);
}

/// The dialog that holds the window comes forward with it; a dialog of another window stays where it is.
void presentModalWidget(const QWidget *window)
{
    QWidget *modal = modalDialogOver(window);
    if (!modal || isModalProxy(modal))
        return;
    if (modal->isMinimized())
        modal->showNormal();
    modal->raise();
    ZDrovWindowTool::bringToFront(modal);
}

void recordEndOfShowDelay()
{
    perfMarkEnd("DrovaneShowDelay");
    // Without the context of the first show there is no start-up trace for the span to join.
    if (const QByteArray context = tracePopStashedContext(ZTraceStash::ShowDelay); !context.isEmpty())
        ZTraceSpanScope("drov.MainWindow.showDelay", ZTraceKind::Step, context).end();
    if (ZDrovStartupCounter *counter = ZDrovStartupCounter::instance())
        counter->recordStartupEnd();
    ZDrovPerfUtil::updateCustomPerfData("DrovaneShowDelayEnd");
    if (!ZDrovMainWindowPrivate::isShellless())
        EventTracing::writeMilestone(EventTracing::Milestone::FakeHide);
}

} // namespace

void ZDrovMainWindow::localActivate()
{
    d->onActivated(true);
}

void ZDrovMainWindowPrivate::onActivated(bool local)
{
    if (!drovApp)
        return;
    static const bool localIsQuick = !ZDrovCommonSettings().value("DisableLocalActivateOptimize", false).toBool();
    if (local && localIsQuick) {
        drovApp->bringFrontMainWindow(q);
        return;
    }

    const QPointer<ZDrovMainWindow> window(q);
    const QPointer<ZDrovMainWindow> modalWindow = modalWindowBesides(q);
    if (ZDrovPage *page = centralArea->currentPage(); page && !local && !modalWindow) {
        if (!q->isFocusNavigateEnable())
            page->pageActivated(Active, 0, true);
        if (window)
            emit window->mainWindowActiveChanged(true);
    }
    if (window)
        drovApp->bringFrontMainWindow(window);
    if (modalWindow)
        presentDocumentDialog(window);
    else if (window)
        presentModalWidget(window);
}

// The toolkit passes the activation of a window that a document's dialog blocks on to the modal proxy and so tells
// the window nothing, while the window manager has made it active.
void ZDrovMainWindowPrivate::onKeyboardArrived()
{
    if (drovApp)
        presentDocumentDialog(q);
}

// Handed a window whose keyboard lies on nothing that is shown, as on its first activation, once a window manager that
// restarted gives it back or once a document's dialog has closed, the toolkit puts the keyboard on the first control
// that Tab reaches: the current tab's close button, which a space typed into the window would then press, or with
// keyboard access the Home tab, which a screen reader would name while the keys go on to the document. The window keeps
// such a keyboard itself, so that only the user's Tab or click puts it on a control. On a page of the shell's own,
// keyboard access has its own chain, which decides there.
void ZDrovMainWindowPrivate::keepKeyboardOffControls()
{
    if (const QWidget *focused = q->focusWidget(); focused && focused->isVisible())
        return;
    const bool keysForDocument = q->keyboardRecipient() || q->awaitsKeyboardRecipient();
    if (dozovov::isAccessibilityKeyboardEnabled() && !keysForDocument)
        return;
    // The document tells a screen reader of its own control that gets the keys.
    if (keysForDocument)
        accSetFocusUnspoken(q, Qt::ActiveWindowFocusReason);
    else
        q->setFocus(Qt::ActiveWindowFocusReason);
}

void ZDrovMainWindowPrivate::onDeactivated()
{
    if (ZDrovPage *page = centralArea->currentPage(); page && drovApp) {
        page->pageDeactivated(Inactive, 0, true);
        emit q->mainWindowActiveChanged(false);
    }
    emit q->sigWindowDeactivate();
    if (!closing && !q->isMinimized())
        q->saveWindowRect(false);
}

void ZDrovMainWindowPrivate::onInputFocusReceived()
{
    if (drovApp && !isShellless() && !q->isFocusNavigateEnable())
        q->focusInCurrentPage();
}

// The page whose document the keys typed into the window itself belong to.
const ZDrovPage *ZDrovMainWindowPrivate::keyboardPage() const
{
    if (!drovApp || isShellless() || q->isFocusNavigateEnable() || !centralArea || isBehindModalDialog(q)
        || holdsKeys(ZDrovMainWindow::PopupKeys::All))
        return nullptr;
    const ZDrovPage *page = centralArea->currentPage();
    return page && page->isVisible() ? page : nullptr;
}

bool ZDrovMainWindowPrivate::holdsKeys(ZDrovMainWindow::PopupKeys keys) const
{
    return std::any_of(keyHolds.begin(), keyHolds.end(), [keys](const KeyHold &hold) { return hold.keys == keys; });
}

void ZDrovMainWindow::holdKeysFor(const QObject *holder, PopupKeys keys)
{
    if (!holder)
        return;
    auto hold = std::find_if(d->keyHolds.begin(), d->keyHolds.end(),
                             [holder](const ZDrovMainWindowPrivate::KeyHold &each) { return each.holder == holder; });
    if (hold != d->keyHolds.end() && hold->keys != keys) {
        releaseKeysOf(holder);
        hold = d->keyHolds.end();
    }
    if (hold == d->keyHolds.end()) {
        ZDrovMainWindowPrivate::KeyHold added;
        added.holder = holder;
        added.keys = keys;
        added.gone = connect(holder, &QObject::destroyed, this, [this, holder] { releaseKeysOf(holder); });
        d->keyHolds.push_back(added);
    }
    // Asked again, the window takes again what the server may have refused before.
    if (keys == PopupKeys::All)
        holdKeys();
    else
        holdEscape();
}

void ZDrovMainWindow::releaseKeysOf(const QObject *holder)
{
    const auto hold =
        std::find_if(d->keyHolds.begin(), d->keyHolds.end(),
                     [holder](const ZDrovMainWindowPrivate::KeyHold &each) { return each.holder == holder; });
    if (!holder || hold == d->keyHolds.end())
        return;
    const PopupKeys keys = hold->keys;
    disconnect(hold->gone);
    d->keyHolds.erase(hold);
    if (d->holdsKeys(keys))
        return;
    if (keys == PopupKeys::Escape) {
        releaseEscape();
        return;
    }
    releaseKeys();
    // Where the keys went to the shell before, such as on the start page, they stay there.
    if (isActiveWindow() && keyboardRecipient())
        focusInCurrentPage();
}

// The document that onInputFocusReceived() hands the keyboard to.
WId ZDrovMainWindow::keyboardRecipient() const
{
    const ZDrovPage *page = d->keyboardPage();
    return page ? page->keyboardWindow() : 0;
}

// A document that the window shows while its process starts: the keys typed meanwhile are for it.
bool ZDrovMainWindow::awaitsKeyboardRecipient() const
{
    const ZDrovPage *page = d->keyboardPage();
    return page && page->awaitsKeyboardWindow();
}

// The document that the keys typed meanwhile are for.
const void *ZDrovMainWindow::keyboardOwner() const
{
    const ZDrovPage *page = d->keyboardPage();
    return page ? page->keyboardDocument() : nullptr;
}

void ZDrovMainWindow::showToFront(bool forceShow, bool forceGetFocus, bool enforceTopInAppActive)
{
    const auto span = startTraceSpanIfTracing("drov.ZDrovMainWindow.showToFront");
    traceNumberAttr("bForceShow", forceShow);
    traceNumberAttr("bForceGetFocus", forceGetFocus);
    traceNumberAttr("enforceTopInAppActive", enforceTopInAppActive);
    traceNumberAttr("hasFirstShown", hasFirstShown());
    traceNumberAttr("hasRestoreWindow", d->hasRestoreWindow);
    traceNumberAttr("appActivationStateHint", d->applicationState);
    traceNumberAttr("windowState", windowState());
    ZPerfScope perf("ZDrovMainWindow::showToFront");
    const QScopedValueRollback force(d->forceToMaxWnd, true);

    if (isMinimized()) {
        const auto before = Qt::WindowStates(lastState(d->StateBeforeMinimized).toInt());
        setWindowState((windowState() & ~Qt::WindowMinimized) | (before & Qt::WindowMaximized) | Qt::WindowActive);
    }
    if (forceShow) {
        {
            ZPerfScope showPerf("ZDrovMainWindow::show");
            const auto showSpan = startTraceSpanIfTracing("drov.ZDrovMainWindow.showToFront.show");
            setVisible(true);
        }
        if (!hasFirstShown() && d->hasRestoreWindow) {
            const auto flushSpan = startTraceSpanIfTracing("drov.ZDrovMainWindow.showToFront.flush");
            QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
        }
        const bool inBackground = d->applicationState != Qt::ApplicationActive;
        if ((inBackground || enforceTopInAppActive) && isForegroundEnforcingAllowed() && sysInfo()) {
            const auto enforceSpan = startTraceSpanIfTracing("drov.ZDrovMainWindow.showToFront.enforceForeground");
            sysInfo()->enforceForegroundStatus(qint64(winId()), "ZDrovMainWindow::ShowToFront");
        }
    }
    ZDrovWindowTool::bringToFront(this);
}

bool ZDrovMainWindow::isTopHint() const
{
    return os::isWindowTopmost(internalWinId());
}

void ZDrovMainWindow::setToTopHint(bool top)
{
    setVisible(true);
    os::setWindowTopmost(winId(), top);
    if (sysInfo())
        sysInfo()->resetManualTopmostStatusFlag(qint64(winId()), top);
    const Qt::WindowFlags style = windowFlags().setFlag(Qt::WindowStaysOnTopHint, top);
    writeLogInfo(QStringLiteral("topMost manual setting: bTopHint=%1, dwstyle=0x%2, hwnd=0x%3")
                     .arg(top ? "true" : "false", QString::number(uint(style), 16), QString::number(winId(), 16)),
                 "ZDrovMainWindow::setToTopHint");
}

bool ZDrovMainWindow::isFakeHidden() const
{
    return qFuzzyIsNull(float(windowOpacity()));
}

void ZDrovMainWindow::setFakeHide(bool hide)
{
    if ((d->isShellless() && !zrt::zcmc::support("ZDrovSplashFakeConceal")) || d->fakeHidden == hide)
        return;
    d->fakeHidden = hide;
    setWindowOpacity(hide ? 0.0 : 1.0);
    setShadowOpacity(hide ? 0.0 : 1.0);
    if (!hide)
        recordEndOfShowDelay();
    emit fakeHideChanged(hide);
}

void ZDrovMainWindow::updateWindowTitle()
{
    if (d->taskbarRegister)
        d->taskbarRegister->updateWindowTitle();
}

void ZDrovMainWindow::changeFloatingCtrlsOperableState(bool)
{
    if (ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance())
        workAreas->popoffWorkAreasWidget(this);
}

void ZDrovMainWindowPrivate::postCaptionClick(const QString &button)
{
    if (auto *standalone = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(headerBar))
        standalone->postCollectClick(button);
}

void ZDrovMainWindow::onMinBtnClicked()
{
    // The toolkit would restore a maximised window on the way, which could then be taken for its state before.
    os::minimizeWindow(winId());
    d->postCaptionClick("minimize");
}

void ZDrovMainWindow::onRestoreMaxBtnClicked()
{
    const QScopedValueRollback force(d->forceToMaxWnd, d->forceToMaxWnd || !isMaximized());
    setWindowState(windowState() ^ Qt::WindowMaximized);
    d->postCaptionClick("maximize");
}

void ZDrovMainWindow::onTopBtnClicked()
{
    const bool top = !isTopHint();
    setToTopHint(top);
    if (auto *standalone = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(d->headerBar))
        standalone->changeTopHintBtnTips(top);
    d->postCaptionClick("sticky");
}

void ZDrovMainWindow::onUkuiTabletModeChanged()
{
    // No desktop tells the shell of a tablet mode, so the caption buttons always show.
    if (QWidget *buttons = d->headerBar->rightCorner())
        buttons->show();
}

void ZDrovMainWindowPrivate::on_processHost_showToFront(qint64 wid)
{
    if (hostsClientWindow(wid))
        q->showToFront();
}

void ZDrovMainWindowPrivate::on_processHost_setHeaderBarVisible(qint64 wid, bool visible)
{
    if (hostsClientWindow(wid))
        headerBar->setVisible(visible);
}

void ZDrovMainWindowPrivate::on_processHost_FullscreenChange(bool fullscreen, qint64 wid)
{
    if (!hostsClientWindow(wid))
        return;
    headerBar->setVisible(!fullscreen);
    q->focusInCurrentPage();
}
