#include "tearoff.h"

#include "app/zdrovapplication.h"
#include "diagnostics/stats/zdrovmainwindowinfocollectmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/window/dialogplacement.h"
#include "dozovov/window/foreignwindow.h"
#include "dozovov/window/zwindowmove.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbarutil.h"
#include "tabs/tab/zdrovtabassistant.h"
#include "util/shelllog.h"
#include "zdrovtabbar.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

constexpr char NewWindowMark[] = "DrovDrragNewMainWindow_newmainwindow";
/// About where a window's first tab lies.
constexpr QPoint NominalTabOffset(48, 18);

/// Moves a window that lies partly off the screen back into the free area of the screen that shows most of it, or else
/// of the one nearest to it: a window as large as its screen, let go at a corner, has its middle off every screen. The
/// window manager reports where the window is, which the toolkit may not know yet.
void bringWhollyOnScreen(ZDrovMainWindow *window)
{
    const QRect place = dozovov::foreignWindowGeometry(window->winId());
    const QScreen *screen = dozovov::nearestScreen(place);
    // A window that has merged into another on its way is hidden.
    if (place.isEmpty() || !screen || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    const QRect inside = dozovov::keptInside(place, screen->availableGeometry());
    if (inside != place)
        window->move(inside.topLeft());
}

} // namespace

bool TearOff::isAllowedNow()
{
    return drovApp && !drovApp->inAiPreviewMode() && !drovApp->isOpenPreviewInShellless()
           && !drovApp->tipsSelectRngExist(true, drovApp->inAiState()) && !drovApp->isApplicationEditting();
}

bool TearOff::isAllowedFor(const ZDrovSubPage *subPage)
{
    if (!subPage || !subPage->page() || (subPage->getTabAssistant() && subPage->getTabAssistant()->isBind()))
        return false;
    return subPage->isMoveAble() && subPage->page()->isMoveAble() && subPage->pageType() != ZDrovPage::pageOfd;
}

TearOff::TearOff(ZDrovMainWindow *source, ZDrovSubPage *subPage, const QPoint &hotSpot)
    : m_source(source)
    , m_subPage(subPage)
    , m_hotSpot(hotSpot)
    , m_pointer(QCursor::pos())
{
}

ZDrovMainWindow *TearOff::createWindow()
{
    // The document's page ends the first two once the document has arrived.
    for (const char *mark : {"DrovDragNewMainWindow_addSubpage", "DrovDrragNewMainWindow_mainwindow", NewWindowMark})
        perfMarkBegin(mark);
    m_source->setDragSubPage(nullptr);
    m_window = drovApp->newDrovMainWindow();
    if (m_window)
        m_window->presetWindowEffects();
    return m_window;
}

void TearOff::activateNeighbourIn(ZDrovTabBar *bar)
{
    if (m_source)
        m_source->setLockFocusInCurrentPage(true);
    bar->activateNeighbourTab();
    if (m_source)
        m_source->setLockFocusInCurrentPage(false);
}

void TearOff::moveSubPage()
{
    drovApp->bringFrontMainWindow(m_window);
    perfMarkEnd(NewWindowMark);
    if (m_subPage)
        m_subPage->moveTo(m_window, -1);
}

QSize TearOff::sizeFrom(const ZDrovMainWindow *model) const
{
    QSize size = model->normalGeometry().size();
    if (const ZDrovDockPanelUtility *dock = model->getDockPanelUtility()) {
        const int dockWidth = dock->getDockContainerAreaWidth();
        size.setWidth(qMax(1, size.width() - dockWidth));
        if (ZDrovDockPanelUtility *newDock = m_window->getDockPanelUtility())
            newDock->assignPrefferedDockWidth(dockWidth);
    }
    return size;
}

QPoint TearOff::nominalPosition() const
{
    return tabPosition() - ZLiteStyle::dpiScaledPoint(NominalTabOffset);
}

void TearOff::showMainWindow(const QSize &size)
{
    const QRect geometry = m_window->getNewWindowGeometry(nominalPosition(), size, true);
    DROV_LOG_INFO(QString("newGeometry: %1.").arg(rectToString(geometry)));
    m_window->move(geometry.topLeft());
    m_window->resize(geometry.size());
    {
        ZPerfStepScope perf("DrovDrragNewMainWindow_mainwindow_show");
        m_window->showToFront(true, true, false);
    }
    activateMovedSubPage();
}

void TearOff::activateMovedSubPage()
{
    QPointer<ZDrovSubPage> moved = findArdoSubPage(m_subPage, m_window);
    if (moved)
        moved->setDragNewMainWindow(true);
    else
        moved = m_subPage;
    if (moved)
        moved->activate({}, true);
    m_window->setDragSubPage(moved);
}

// The source window keeps the pointer until the new one is on the screen. The window manager then makes up for the way
// that the pointer has gone meanwhile.
void TearOff::followPointerFrom(const QPoint &windowPosition)
{
    m_window->move(windowPosition);
    // The window may follow the pointer past the screen's edges; once the tab is let go, it comes back whole.
    const QPointer<ZDrovMainWindow> window = m_window;
    const auto landing = std::make_shared<QMetaObject::Connection>();
    *landing = QObject::connect(m_window, &ZLiteMainWindow::systemMoveFinished, m_window, [window, landing] {
        QObject::disconnect(*landing);
        if (window)
            bringWhollyOnScreen(window);
    });
    ZWindowMove::start(m_window, m_pointer);
}

void TearOff::report() const
{
    using Collector = ZDrovMainWindowInfoCollectMgr;
    if (Collector *collector = m_source ? m_source->getInfoCollectMgr() : nullptr)
        collector->postTabMoveInfo(m_source, m_window, m_subPage, Collector::MoveTrigger::Drag,
                                   Collector::MoveKind::Split);
}

ZDrovArdoSubPage *findArdoSubPage(ZDrovSubPage *subPage, const ZDrovMainWindow *window)
{
    auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
    if (!document || !window)
        return nullptr;
    if (ZDrovApplication::findRelativeDrovMainWindow(document) == window)
        return document;
    for (const QPointer<ZDrovSubPage> &candidate : window->centralArea()->subPages()->subPageList()) {
        auto *other = qobject_cast<ZDrovArdoSubPage *>(candidate);
        if (other && other->getID() == document->getID())
            return other;
    }
    return nullptr;
}
