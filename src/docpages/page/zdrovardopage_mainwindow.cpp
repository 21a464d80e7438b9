// How the main window follows the client window: its activation, visibility, geometry and state.
#include "zdrovardopage_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "docpages/page/zdrovardosubpages.h"
#include "dozovov/core/jsonhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QScreen>

namespace {

constexpr char WindowStateKey[] = "WindowState";
constexpr int RememberedWindowState = -1;

/// Keeps the document processes from hearing of a state change that one of them asked for.
class QuietStateChange
{
public:
    explicit QuietStateChange(ZDrovMainWindow *window)
        : m_window(window)
    {
        m_window->setBlockWindowStateChangeNotifyArdo(true);
    }
    ~QuietStateChange() { m_window->setBlockWindowStateChangeNotifyArdo(false); }
    Q_DISABLE_COPY_MOVE(QuietStateChange)

private:
    ZDrovMainWindow *const m_window;
};

ZDrovTab *currentTab(const ZDrovMainWindow *window)
{
    return window->tabBar() ? window->tabBar()->currentTab() : nullptr;
}

ZDrovSubPage *visibleCurrentSubPage(const ZDrovMainWindow *window)
{
    const ZDrovTab *tab = currentTab(window);
    ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    return subPage && subPage->isVisible() ? subPage : nullptr;
}

void activateFirstTab(const ZDrovMainWindow *window)
{
    if (ZDrovTab *tab = window->tabBar() ? window->tabBar()->visibleTabAt(0) : nullptr)
        tab->activate();
}

bool isEmbeddingLaunch()
{
    return drovApp->startupInfo()->getAppMode() & ZDrovStartup::EmbeddingMode;
}

/// Where the client window's top-left corner lies in \a window.
QPoint clientCorner(const ZDrovArdoPage *page, const ZDrovMainWindow *window)
{
    if (drovApp->isDrovShelllessMode()) {
        const QWidget *client = page->containedWidget();
        return client ? window->mapFromGlobal(client->mapToGlobal(QPoint())) : QPoint();
    }
    const QRect client = os::windowGeometry(page->containedWindow());
    if (client.isNull())
        return {};
    return (client.topLeft() - os::windowGeometry(window->internalWinId()).topLeft()) / window->devicePixelRatioF();
}

} // namespace

ZDrovMainWindow *ZDrovArdoPagePrivate::mainWindowFor(qint64 wid) const
{
    return q->isHostedWindow(wid) ? mainWindow() : nullptr;
}

bool ZDrovArdoPagePrivate::ownsCurrentTab(const ZDrovMainWindow *window) const
{
    ZDrovSubPage *subPage = visibleCurrentSubPage(window);
    return subPage && q->subPages()->hasSubPage(subPage);
}

void ZDrovArdoPagePrivate::on_processHost_mainWindowActivated(qint64 wid, bool activate)
{
    ZDrovMainWindow *window = mainWindowFor(wid);
    if (!window)
        return;

    ZDrovSubPage *current = q->subPages() ? q->subPages()->currentSubPage() : nullptr;
    if (current && (window->centralArea()->subPages()->currentSubPage() != current || !currentTab(window))) {
        ZDrovWorkAreaManagerProxy::instance()->notifySubPageAboutActive(current);
        current->emitActivated(true);
    }
    if (window->isVisible() && (current || activate)) {
        if (current && !drovApp->isDrovShelllessMode())
            window->activateWindow();
        window->showToFront();
    }
    // The window names no document: the one that the process shows as it comes may be another than the tab's.
    if (auto *documents = current ? qobject_cast<ZDrovArdoSubPages *>(q->subPages()) : nullptr)
        documents->showFrontDocumentInClient();
}

void ZDrovArdoPagePrivate::on_processHost_mainWindowVisible(qint64 wid, bool visible)
{
    ZDrovMainWindow *window = mainWindowFor(wid);
    if (!window || q->isFileTurboLoad())
        return;
    if (!drovApp->isDrovShelllessMode())
        setDrovVisible(window, visible);
    else if (visible)
        showShelllessWindow(window);
    else
        window->setVisible(false);
}

void ZDrovArdoPagePrivate::showShelllessWindow(ZDrovMainWindow *window)
{
    if (drovApp->startupInfo()->isEnableStartPage() && !visibleCurrentSubPage(window))
        activateFirstTab(window);
    window->setVisible(true);
    if (ownsCurrentTab(window))
        q->showWidget(ZDrovArdoPage::ClientWindow);
}

void ZDrovArdoPagePrivate::setDrovVisible(ZDrovMainWindow *window, bool visible)
{
    const bool wasCurrent = ownsCurrentTab(window);
    const ZDrovTabBar *tabBar = window->tabBar();
    for (const QPointer<ZDrovSubPage> &subPage : q->subPages()->subPageList()) {
        if (ZDrovTab *tab = tabBar && subPage && subPage->isVisible() ? tabBar->findTab(subPage) : nullptr)
            tab->setVisible(visible);
    }
    q->setVisible(visible);

    if (visible) {
        if (ownsCurrentTab(window))
            q->showWidget(ZDrovArdoPage::ClientWindow);
        if (isEmbeddingLaunch() && q->containedWindow() && window->isHidden())
            window->show();
        window->showToFront();
        return;
    }
    if (wasCurrent)
        activateFirstTab(window);
    if (isEmbeddingLaunch() && isLaunchedApplication() && !hasOtherPages())
        window->hide();
}

void ZDrovArdoPagePrivate::on_processHost_mainWindowSetGeometry(qint64 wid, int x, int y, int width, int height)
{
    ZDrovMainWindow *window = mainWindowFor(wid);
    if (!window || drovApp->isDrovShelllessMode())
        return;
    const QRect geometry(x, y, width, height);
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || !screen->availableGeometry().contains(geometry))
        return;
    window->setWindowState(Qt::WindowActive);
    window->setGeometry(geometry);
}

void ZDrovArdoPagePrivate::on_processHost_mainWindowMinimumSizeChanged(qint64 wid, int width, int height)
{
    if (q->isHostedWindow(wid) && width > 0 && height > 0)
        q->setMinimumSize(width, height);
}

void ZDrovArdoPagePrivate::on_processHost_changeMainWindowWindowState(qint64 wid, int state)
{
    ZDrovMainWindow *window = mainWindowFor(wid);
    if (!window)
        return;
    if (state == RememberedWindowState)
        state = window->lastState(WindowStateKey).toInt();
    else
        window->setLastState(WindowStateKey, int(window->windowState()));
    if (!window->isVisible())
        return;

    const QuietStateChange quiet(window);
    if (!(state & (Qt::WindowFullScreen | Qt::WindowMinimized)))
        window->setWindowState(window->windowState() | Qt::WindowActive);
    if (state & Qt::WindowMaximized)
        window->showMaximized();
    else if (state & Qt::WindowFullScreen)
        window->showFullScreen();
    else if (state & Qt::WindowMinimized)
        window->showMinimized();
    else
        window->showNormal();
}

void ZDrovArdoPagePrivate::on_processHost_changeContainedWindowPosition(qint64 wid, int x, int y)
{
    const QWidget *client = drovApp->isDrovShelllessMode() ? q->containedWidget() : nullptr;
    ZDrovMainWindow *window = client && wid == qint64(client->effectiveWinId()) ? mainWindow() : mainWindowFor(wid);
    if (!window)
        return;
    const QPoint position = QPoint(x, y) - clientCorner(q, window);
    if (position == window->pos())
        return;
    if (!window->isMaximized() || QGuiApplication::screens().size() < 2) {
        window->move(position);
        return;
    }

    // A maximised window only changes its screen by way of the normal state.
    const QuietStateChange quiet(window);
    window->setWindowState(Qt::WindowNoState);
    window->move(position);
    window->setWindowState(Qt::WindowMaximized);
}

void ZDrovArdoPagePrivate::on_processHost_changeFloatingCtrlsState(qint64 wid, bool operable)
{
    if (ZDrovMainWindow *window = mainWindowFor(wid))
        window->changeFloatingCtrlsOperableState(operable);
}

void ZDrovArdoPagePrivate::on_processHost_notifyCaptionChanged(qint64 wid, const QString &text)
{
    if (q->isHostedWindow(wid))
        q->setCaption(text);
}

void ZDrovArdoPagePrivate::on_processHost_notifyDocumentModified(qint64 wid, const QString &json)
{
    if (q->isHostedWindow(wid))
        emit q->sigNotifyDocumentModified(JsonHelper::convertStringToQJson(json));
}
