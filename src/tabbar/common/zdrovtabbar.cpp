#include "zdrovtabbar.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/app/zapplicationevents.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "startup/core/zdrovstartup.h"
#include "tabbarutil.h"
#include "tabs/buttons/keyboardtooltip.h"
#include "tabs/buttons/zdrovplexatabbuttonbase.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/zcmc.h"

#include <QDateTime>

namespace {

using AppType = ZDrovStartup::IndependentAppType;

/// Logged as the application type while there is no start-up state.
constexpr auto UnknownAppType = AppType(9);

AppType independentAppType()
{
    return drovApp && drovApp->startupInfo() ? drovApp->startupInfo()->getIndependentAppType() : UnknownAppType;
}

ZDrovTab *firstVisibleTab(const ZDrovTabBar *bar, int from, int step)
{
    for (int index = from; index >= 0 && index < bar->count(); index += step) {
        if (ZDrovTab *tab = bar->tabAt(index); tab && tab->isVisible())
            return tab;
    }
    return nullptr;
}

} // namespace

ZDrovTabBar::ZDrovTabBar(QWidget *parent)
    : QWidget(parent)
{
    // Each entry's tip tells what it is for; the keys learn it as the pointer does.
    showToolTipsForKeys(this);
}

void ZDrovTabBar::newTab(const QVariantMap &params, ZDrovSubPage *from)
{
    // The new-documents page ends this mark once it has loaded.
    perfMarkBegin("DrovaneNewDocsTabLoad");

    ZDrovCentralArea *area = centralArea();
    if (!area) {
        logNewTabStep(ZxLoggerLite::Error, mainWindow() ? "No centralArea." : "No relative main window.");
        return;
    }

    const AppType appType = independentAppType();
    const bool drawsDiagrams = appType == AppType::FlowChart || appType == AppType::MindMap;
    const auto pageType = drawsDiagrams ? ZDrovPage::pageProcessonlocal : ZDrovPage::pageNewDocs;
    logNewTabStep(ZxLoggerLite::Info, QString("appType: %1.").arg(int(appType)));
    logNewTabStep(ZxLoggerLite::Info, QString("pageType: %1.").arg(pageType));
    if (drawsDiagrams && zrt::zcmc::support("VisioReadOnly"))
        return;

    ZDrovPage *page = area->addPage(pageType);
    if (!page) {
        if (zrt::zcmc::support("OpenSelectorReplaceNewDocs"))
            newDocumentOfChosenType();
        return;
    }

    const QString key = ZDrovPage::notify_cmd_soucre;
    const QString now = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString command = QString("%1=%2;timeStamp=%3").arg(key, params.value(key).toString(), now);
    logNewTabStep(ZxLoggerLite::Info, QString("cmd: %1.").arg(command));
    page->notify(command);
    if (!page->newDocument({}, {}, ZDrovPage::ActivateLast, from, params))
        logNewTabStep(ZxLoggerLite::Warning, "`ZDrovPage::newDocument` returns false.");
}

void ZDrovTabBar::newDocumentOfChosenType()
{
    const QPointer<ZDrovTabBar> self = this;
    const auto type = mainWindow()->showLiteNewDocSelector();
    // The window, and the bar with it, may have closed behind the selector.
    if (!self)
        return;
    logNewTabStep(ZxLoggerLite::Info, QString("newPageType: %1.").arg(type));
    if (type != ZDrovPage::invalidWidgetType)
        mainWindow()->notifyNewFiles({QString()}, type, ZDrovPage::ActivateLast, {}, false);
}

ZDrovTab *ZDrovTabBar::lastDocumentTab() const
{
    while (!m_tabHistory.isEmpty() && !m_tabHistory.last())
        m_tabHistory.removeLast();
    return m_tabHistory.isEmpty() ? nullptr : m_tabHistory.last();
}

void ZDrovTabBar::rememberInHistory(ZDrovTab *tab)
{
    const auto type = tabSubPageType(tab);
    if (type != ZDrovPage::pageArdo && type != ZDrovPage::pageCalq && type != ZDrovPage::pageSlyd)
        return;
    // Only a tab's latest entry can ever be asked for.
    m_tabHistory.removeAll(tab);
    m_tabHistory.append(tab);
}

void ZDrovTabBar::activateNeighbourTab()
{
    const int current = indexOf(currentTab());
    if (ZDrovTab *next = firstVisibleTab(this, current + 1, 1)) {
        next->activate();
        return;
    }

    ZDrovTab *previous = firstVisibleTab(this, current - 1, -1);
    if (!previous)
        return;
    previous->activate();
    const ZDrovCentralArea *area = centralArea();
    if (ZDrovPage *startPage = area ? area->pageByType(ZDrovPage::pageStartPage) : nullptr)
        startPage->setProperty("sourceInfo", "active");
}

void ZDrovTabBar::onTabTryClose(const ZDrovTab *tab, int visibleTabs)
{
    static const bool closesWithoutDoc = zrt::zcmc::support("CloseAppWithoutDoc");
    if (!closesWithoutDoc)
        return;
    const ZDrovPage *page = tab->subPage() ? tab->subPage()->page() : nullptr;
    if (page && page->type() != ZDrovPage::pageNewDocs)
        --visibleTabs;
    if (visibleTabs == 0)
        emit tabWithoutDoc();
}

int ZDrovTabBar::currentPageType() const
{
    return tabSubPageType(currentTab());
}

QList<QPainterPath> ZDrovTabBar::activeTabPaths(const QWidget *reference) const
{
    const ZDrovTab *tab = currentTab();
    if (!tab || !tab->isLayerZeroThicknessOnActive() || !tab->geometry().isValid())
        return {};
    const QPainterPath outline = tab->boundingPainterPath(reference);
    if (outline.isEmpty())
        return {};
    return {outline};
}

ZDrovHeaderBar *ZDrovTabBar::headerBar() const
{
    return qobject_cast<ZDrovHeaderBar *>(parentWidget());
}

ZDrovMainWindow *ZDrovTabBar::mainWindow() const
{
    return ZDrovApplication::findRelativeDrovMainWindow(this);
}

ZDrovCentralArea *ZDrovTabBar::centralArea() const
{
    const ZDrovMainWindow *window = mainWindow();
    return window ? window->centralArea() : nullptr;
}

void ZDrovTabBar::setDisableNCHitTest(bool disable)
{
    m_ncHitTestEnabled = !disable;
}

bool ZDrovTabBar::isPlexaTabButtonVisible() const
{
    const QWidget *button = plexaTabButton();
    return button && button->isVisible();
}

bool ZDrovTabBar::isPlexaTabButtonHovered() const
{
    const auto *button = qobject_cast<ZDrovPlexaTabButtonBase *>(plexaTabButton());
    return button && button->isHovered();
}

void ZDrovTabBar::offerOmbrelDockPanel() const
{
    ZDrovDockPanelUtility *dock = mainWindow() ? mainWindow()->getDockPanelUtility() : nullptr;
    if (dock && isOmbrelDockEntranceEnabled())
        dock->setSupportDockPanel(ombrelDockPanelId(), true);
}

bool ZDrovTabBar::event(QEvent *event)
{
    if (event->type() == ZNcHitTestEvent::EventType && m_ncHitTestEnabled) {
        static_cast<ZNcHitTestEvent *>(event)->result = ZNcHitTestEvent::Caption;
        return true;
    }
    return QWidget::event(event);
}
