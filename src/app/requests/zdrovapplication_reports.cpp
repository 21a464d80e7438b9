/*
 * Takes the reports that application processes send about themselves and turns them into stored
 * state or into actions on the main windows. Editing, preview, panel and copilot states go into
 * maps keyed by page type, where a later report replaces the earlier one, until the end of that
 * application removes them. Modality, heartbeats and numbered actions are handed on at once to the
 * object that deals with them. Reports that need a window mostly use the front one of the main
 * window stack.
 */
#include "app/zdrovapplication_p.h"

#include "docpages/page/zdrovardopage.h"
#include "docpages/page/zdrovopenpreviewloadhelper.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "util/system/zdrovwindowtool.h"
#include "zaddinloadwatch.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QScopedValueRollback>

namespace {

// These numbers arrive as a plain int in on_processHost_notifyDrovAction, so they must stay equal
// to what the sending side uses. A number not listed here does nothing.
enum DrovAction {
    StopTakingHandOvers = 1,
    OpenTabManager = 2,
    AddinLoadBegin = 3,
    AddinLoadEnd = 4,
    AddinLoadSessionEnd = 5,
    DocCompareStateChanged = 6,
};

constexpr char MessageBoxTitle[] = "ARDO Rizoze";

bool showsPdf(const ZDrovTab *tab)
{
    return tab && tab->subPage() && tab->subPage()->pageType() == ZDrovPage::pageMarrel;
}

// Only file names are compared, not folders: "/tmp/a.pdf" finds the first PDF tab whose text ends
// in "a.pdf". Without a match the current tab is returned, which may be null or show something
// else, so the caller has to test it again.
ZDrovTab *comparedTab(const ZDrovTabBar *tabBar, const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    // An empty path must skip the search, since its empty file name would match a PDF tab without
    // text.
    for (int i = 0; !path.isEmpty() && i < tabBar->count(); ++i) {
        ZDrovTab *tab = tabBar->tabAt(i);
        if (showsPdf(tab) && QFileInfo(tab->text()).fileName() == fileName)
            return tab;
    }
    return tabBar->currentTab();
}

} // namespace

void ZDrovApplicationPrivate::on_processHost_setAppEditting(int pageType, bool editing)
{
    // A false report stays in the map as an entry. canActivatePage() therefore looks for the types
    // whose value is true, not for the types that are present.
    editingStates[pageType] = editing;
}

void ZDrovApplicationPrivate::on_processHost_setIsAIPreview(int pageType, bool preview)
{
    aiPreviewStates[pageType] = preview;
}

void ZDrovApplicationPrivate::on_processHost_setIsOmbrelRunning(int pageType, bool running)
{
    ombrelRunningStates[pageType] = running;
}

void ZDrovApplicationPrivate::on_processHost_setIsCoworkRunning(int pageType, bool running)
{
    coworkRunningStates[pageType] = running;
}

void ZDrovApplicationPrivate::on_processHost_setAICopilotState(int pageType, int state, bool canSwitchDocument)
{
    aiCopilotStates[pageType] = {state, canSwitchDocument};
}

void ZDrovApplicationPrivate::on_processHost_setIsOpenPreview(int pageType, bool preview)
{
    openPreviewStates[pageType] = preview;

    // The state above is kept for the page type in any case. The loader is reached only if the
    // current sub page belongs to a ZDrovArdoPage: a preview that opens is given that sub page,
    // one that closes makes the loader reload.
    ZDrovArdoSubPage *current = _getCurrentSubPage();
    auto *page = current ? qobject_cast<ZDrovArdoPage *>(current->page()) : nullptr;
    ZDrovOpenPreviewLoadHelper *loader = page ? page->getOpenPreviewLoadHelper() : nullptr;
    if (loader && preview)
        loader->setSubPage(current);
    else if (loader)
        loader->reload();
}

// Nothing that a process has reported outlives it: a copilot state left behind would forbid switching documents, and a
// panel or preview left behind would count as running, until a process of that type came back and said otherwise.
void ZDrovApplicationPrivate::on_processHost_applicationDestroyed(int pageType, bool)
{
    // These five maps share one type and can be cleared in a loop; the copilot map holds a pair of
    // values and is cleared on its own. A further map of reported states has to be added here too.
    for (auto *states :
         {&editingStates, &aiPreviewStates, &ombrelRunningStates, &coworkRunningStates, &openPreviewStates})
        states->remove(pageType);
    aiCopilotStates.remove(pageType);
}

void ZDrovApplicationPrivate::on_processHost_setModal(int pageType, bool modal, bool activate, qint64 widTarget)
{
    // Requests are counted there, so each one with modal set needs a later one without it before
    // the modal state ends.
    q->setModal(pageType, modal, activate, widTarget);
}

void ZDrovApplicationPrivate::on_processHost_heartbeatSlot(const QString &mainType, const QString &subType, int action,
                                                           qint64 nextHeartBeatMsc, qint64 curMsc,
                                                           const QMap<QString, QString> &extInfo)
{
    if (auto *monitors = ZDrovCloseHandlerMonitorManger::instance())
        monitors->handlerHeartbeatSlot(mainType, subType, action, nextHeartBeatMsc, curMsc, extInfo);
}

void ZDrovApplicationPrivate::on_processHost_notifyDrovAction(const QString &appName, int action, int value,
                                                              const QString &data)
{
    // The watch is kept between calls, because the begin, the end and the session end of a load
    // arrive as separate actions.
    if (!addinLoadWatch)
        addinLoadWatch = new ZAddinLoadWatch(this);

    switch (action) {
    case StopTakingHandOvers:
        if (startup)
            startup->stopMonitorMemory();
        break;
    case OpenTabManager:
        if (ZDrovMainWindow *window = q->currentDrovMainWindow())
            window->notifyOpenTabMgrPanel(appName);
        break;
    case AddinLoadBegin:
        addinLoadWatch->_handleAddinLoadBegin(appName);
        break;
    case AddinLoadEnd:
        addinLoadWatch->_handleAddinLoadEnd();
        break;
    case AddinLoadSessionEnd:
        addinLoadWatch->_handleAddinLoadSessionEnd();
        break;
    case DocCompareStateChanged:
        _handleDocCompareStateChanged(value, data);
        break;
    }
}

// The info is a window id, optionally followed by a bar and a path. "4711|/tmp/a.pdf" gives the id
// 4711 and that path, "4711" gives the id alone. Text that does not read as a number gives 0,
// which stands for the current main window.
void ZDrovApplicationPrivate::_handleDocCompareStateChanged(int state, const QString &info)
{
    const int bar = info.indexOf('|');
    const qint64 wid = (bar > 0 ? info.left(bar) : info).toLongLong();
    // An id that no page hosts leads to no window, and the report is dropped instead of being
    // applied to the current one.
    const ZDrovMainWindow *window =
        wid ? ZDrovApplication::findRelativeDrovMainWindow(_getArdoPageByWid(wid)) : q->currentDrovMainWindow();
    ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    if (!tabBar)
        return;

    ZDrovTab *tab = comparedTab(tabBar, bar > 0 ? info.mid(bar + 1) : QString());
    const bool comparing = state != 0;
    // The whole tab bar changes mode, whichever tab was found, while the context menu is switched
    // only on a PDF tab.
    tabBar->setDocCompareMode(comparing);
    if (showsPdf(tab))
        tab->setAllowContextMenu(!comparing);
}

void ZDrovApplicationPrivate::on_processHost_notifyDrovSingleDocument(qint64, bool isSingleDocument)
{
    // Only the change to a single document matters here: a report of false does not start the
    // timer again.
    if (isSingleDocument && startup)
        startup->stopCheckMsgTimer();
}

void ZDrovApplicationPrivate::on_processHost_drovMessageBox(qint64, const QString &text, int)
{
    // exec() below runs an event loop, in which a further message can arrive. It is dropped, not
    // queued, while the first is on display.
    if (showingMessageBox)
        return;
    const QScopedValueRollback showing(showingMessageBox, true);

    // During a modal state the message comes in a box without a parent. The text is set as plain,
    // so that markup in it is shown literally.
    if (q->getModal()) {
        QMessageBox box(QMessageBox::Warning, ZDrovApplication::tr(MessageBoxTitle), text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // The dialog deletes itself when closed, so it lives on the heap and must not be touched after
    // exec().
    auto *box = new ZLiteContentDlg(q->currentDrovMainWindow(), ZLiteContentDlg::WarningIcon);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTitle(ZDrovApplication::tr(MessageBoxTitle));
    box->setContent(text);
    box->setOnlyButton();
    box->exec();
}

void ZDrovApplicationPrivate::on_processHost_requestHelpInfo(const QString &requesterName)
{
    if (ZDrovMainWindow *window = q->currentDrovMainWindow()) {
        ZDrovWindowTool::bringToFront(window);
        window->requestHelpInfo(requesterName);
    }
}

void ZDrovApplicationPrivate::on_processHost_notifyApplicationQuit()
{
    // A copy is walked, since closing a window can take it out of the stack during the loop.
    for (const QPointer<ZDrovMainWindow> &window : QList(mainWindowStack)) {
        if (!window)
            continue;
        // The property is set just for the duration of close(). A window that is still there
        // afterwards gets it taken back, so that a later close is an ordinary one.
        window->setProperty("bForceClose", true);
        window->close();
        if (window)
            window->setProperty("bForceClose", false);
    }
}
