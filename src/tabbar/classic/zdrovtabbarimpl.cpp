#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "classiclook.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/input/zxgesturesink.h"
#include "dozovov/widgets/zscrollwidgetarrow.h"
#include "innerhlayout.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "style/metrics/zdrovstyle.h"
#include "style/skin/zdrovskin.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"
#include "zdrovtabbarscrollwidget.h"
#include "zrt/zcmc.h"

#include <QResizeEvent>
#include <QWheelEvent>

namespace {

using Bar = ZDrovTabBarImpl;
using Strip = ZDrovSubTabBar;

constexpr QSize ArrowSize(24, 30);
constexpr int BlankAreaSide = 20;
constexpr int EntrySpacing = 8;

void registerIconArea(QWidget *area, const QString &name)
{
    if (ZDrovSkin *skin = drovApp->drovSkin())
        skin->regIconThemeArea(area, name);
}

} // namespace

ZDrovTabBarImpl::ZDrovTabBarImpl(QWidget *parent, ZDrovCentralSubPages *subPages)
    : ZDrovTabBar(parent)
{
    ZPerfScope perf("ZDrovTabBarImpl::ZDrovTabBarImpl");
    registerIconArea(this, "ZDrovTabBar_IconColor");
    m_fixedBtnLayout =
        new InnerHLayout(ZDrovStyle::pixelMetric(QApplication::style(), ZDrovStyle::PM_DrovTabBarSpacing));
    m_pRightbtnLayout = new QHBoxLayout;
    m_pRightbtnLayout->setSpacing(ZLiteStyle::scaled(EntrySpacing));

    createStrips();
    createScrollWidget();
    createNewTabButton();
    createFixedTabButtons();
    createEntryButtons();
    assembleLayouts();
    updateEntryRowMargins(false);
    createFocusChain();

    connectSubPages(subPages);
    connectServices();
    connectCollapsing();
}

ZDrovTabBarImpl::~ZDrovTabBarImpl()
{
    // The children outlive this part of the bar, and must not reach it as they go.
    for (const QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

void ZDrovTabBarImpl::createStrips()
{
    m_fixedTabBar = new Strip(this, nullptr, Strip::FixedArea);
    m_scrollTabBar = new Strip(this, this, Strip::MainArea);
    m_fixedBtnLayout->addWidget(m_fixedTabBar);
    if (zrt::zcmc::support("StartPageTabInvisible"))
        m_fixedTabBar->hide();

    for (const Strip *strip : {m_fixedTabBar, m_scrollTabBar}) {
        connect(strip, &Strip::tabAboutToRemove, this, &Bar::on_subTabBarAboutToRemove);
        connect(strip, &Strip::tabAddFinished, this, [this](ZDrovTab *tab) {
            QMetaObject::invokeMethod(
                this, [this, tab = QPointer(tab)] { on_subTabBarAddFinished(tab); }, Qt::QueuedConnection);
        });
    }
    connect(m_scrollTabBar, &Strip::tabDragBegin, this, &Bar::tabDragBegin);
    connect(m_scrollTabBar, &Strip::tabMoveFinished, this, &Bar::tabMoveFinished);
    connect(m_scrollTabBar, &Strip::slideFinished, this, &Bar::scrollToCurrentTab);
    connect(m_scrollTabBar, &Strip::tabAboutToDelayResize, this, &Bar::onTabBarAboutToDelayResizing);
    connect(m_scrollTabBar, &Strip::tabDelayResized, this, [this] {
        m_collapseFlags.setFlag(DelayingResize, false);
        QMetaObject::invokeMethod(this, &ZDrovTabBarImpl::scrollToCurrentTab, Qt::QueuedConnection);
    });
    connect(m_scrollTabBar, &Strip::tabAnimationStarted, this, [this] { m_collapseFlags |= AnimatingTab; });
    connect(m_scrollTabBar, &Strip::tabAnimationStopped, this, &Bar::onTabAnimationStopped);
}

void ZDrovTabBarImpl::createScrollWidget()
{
    ZPerfScope perf("ZDrovTabBarImpl:Constructor:ScrollWidget");
    if (checksContentSize()) {
        const int margin = isFatLayout() ? ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar).left() : 0;
        auto *widget = new ZDrovTabBarScrollWidget(Qt::Horizontal, true, this, m_scrollTabBar, margin);
        connect(widget, &ZDrovTabBarScrollWidget::sigSyncContentSize, this, &Bar::onCheckTabBarSyncContentSizeVaild);
        m_scrollWidget = widget;
    } else {
        m_scrollWidget = new ZScrollWidget(Qt::Horizontal, true, this, m_scrollTabBar);
    }
    if (dozovov::isTouchSupportEnabled() && m_scrollWidget->gestureSink())
        m_scrollWidget->gestureSink()->disableGesture(ZxGesture::Scroll);
    registerIconArea(m_scrollWidget, "ZScrollWidget_IconColor");
    setLayoutOverhang(m_scrollWidget, ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground));

    const auto setUpArrow = [this](ZScrollWidgetArrow *arrow, bool pointsLeft) {
        arrow->setFixedSize(ZLiteStyle::dpiScaledSize(ArrowSize));
        arrow->setIcon(
            ZDrawHelper::loadIcon(pointsLeft ? "arrow_left_small_ardo_zd" : "arrow_right_small_ardo_zd", this));
    };
    setUpArrow(m_scrollWidget->prevArrowWidget(), isLeftToRight());
    setUpArrow(m_scrollWidget->nextArrowWidget(), isRightToLeft());
    m_scrollWidget->prevArrowWidget()->installEventFilter(this);
    m_scrollWidget->frame()->installEventFilter(this);
    m_scrollWidget->installEventFilter(this);
    // After the scroll widget's own step, which it connected first.
    connect(m_scrollWidget->prevArrowWidget(), &QAbstractButton::clicked, this, [this] { beginViewAtWholeTab(true); });
    connect(m_scrollWidget->nextArrowWidget(), &QAbstractButton::clicked, this, [this] { beginViewAtWholeTab(false); });
    updateScrollWidgetMinimumWidth();

    connect(m_scrollWidget, &ZScrollWidget::scrollStateChanged, this, &Bar::onScrollWidgetStateChanged);
    connect(m_scrollTabBar, &Strip::minimumSmaller, m_scrollWidget, &ZScrollWidget::updateLayout);
}

void ZDrovTabBarImpl::assembleLayouts()
{
    const bool fat = ZDrovUtils::usingFatTabBar();
    m_fixedBtnLayout->addWidget(m_scrollWidget);
    if (!fat && m_pNewTabBtn->isSplittedStyle())
        m_fixedBtnLayout->addSpacing(ZLiteStyle::scaled(EntrySpacing));
    m_fixedBtnLayout->addWidget(m_pNewTabBtn, 0, Qt::AlignCenter);
    m_spacerItem = new QSpacerItem(fat && ZDrovUtils::tabBar202310PatchEnabled() ? 0 : BlankAreaSide, BlankAreaSide,
                                   QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_fixedBtnLayout->addSpacerItem(m_spacerItem);
    m_fixedBtnLayout->addSpacing(ZLiteStyle::scaled(BlankAreaSide));

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addStretch();
    column->addLayout(m_fixedBtnLayout);
    m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground));
    m_mainLayout->addLayout(column);
    m_mainLayout->addLayout(m_pRightbtnLayout);
}

void ZDrovTabBarImpl::createFocusChain()
{
    m_tabFocusChain = new ZTabFocusChain(this, false);
    m_tabFocusChain->add({m_fixedTabBar, m_scrollWidget->prevArrowWidget(), m_plexaTabBtn, m_scrollTabBar,
                          m_scrollWidget->nextArrowWidget(), m_pNewTabBtn});
    for (QWidget *widget : widgetsIn(m_pRightbtnLayout))
        m_tabFocusChain->add(qobject_cast<QAbstractButton *>(widget));
}

void ZDrovTabBarImpl::connectSubPages(const ZDrovCentralSubPages *subPages)
{
    using List = ZDrovCentralSubPages;
    connect(subPages, &List::subPageAdded, this, &Bar::on_subPages_subPageAdded);
    connect(subPages, &List::subPageInserted, this, [this](int index, ZDrovSubPage *subPage) {
        addPage(index, subPage);
        updateScrollWidgetMinimumWidth();
    });
    connect(subPages, &List::subPageRemoved, this, [this](ZDrovSubPage *subPage) {
        removeSubPage(subPage);
        m_subPagesChanged = true;
        updateScrollWidgetMinimumWidth();
    });
    connect(subPages, &List::subPageActivated, this,
            [this](ZDrovSubPage *subPage) { m_pendingActivation.onSubPageActivated(subPage); });
}

void ZDrovTabBarImpl::connectServices()
{
    if (const ZDrovProcessHost *host = drovApp->processHost()) {
        connect(host, &ZDrovProcessHost::requestChangeTabReAttachEnable, this, &Bar::on_requestChangeTabReAttachEnable);
        connect(host, &ZDrovProcessHost::newDefaultTab, this, &Bar::on_newDefaultTab);
    }

    const bool ostrel = zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion");
    if (!ostrel)
        connect(drovApp, &ZDrovApplication::firstMainwindowShown, this, &Bar::ShowWhatsNewWhenLaunch);
    if (const ZDrovMainWindow *window = mainWindow()) {
        connect(window, &ZDrovMainWindow::sigShortCutNewTabTrigger, this, &Bar::onShortCutNewTabTrigger);
        if (ostrel) {
            connect(window, &ZDrovMainWindow::sigShowStartupPopWinFinish, this, &Bar::ShowWhatsNewWhenLaunch,
                    Qt::QueuedConnection);
        }
        using Dock = ZDrovDockPanelUtility;
        if (const Dock *dock = window->getDockPanelUtility()) {
            connect(dock, &Dock::sigDockPanelEntryVisibilityChanged, this, &Bar::onDockPanelEntryVisibilityChanged);
            connect(dock, &Dock::sigDockContainerVisibilityChanged, this, &Bar::onDockContainerVisibilityChanged);
        }
    }

    using Sdk = zacctoutsdk::ZAccountSdkProxy;
    if (const Sdk *sdk = drovApp->getAccountSDK(); sdk && isFatLayout()) {
        for (const auto signal : {&Sdk::loginInfoChanged, &Sdk::accountInfoReady})
            connect(sdk, signal, this, &Bar::updateFixedTabsCompaction);
    }
}

void ZDrovTabBarImpl::connectCollapsing()
{
    if (!ZDrovUtils::tabBarCommercialCollapsable())
        return;
    if (headerBar())
        headerBar()->installEventFilter(this);
    m_scrollTabBar->installEventFilter(this);
    connect(m_scrollTabBar, &Strip::tabAddFinished, this, &Bar::updateCommercialAreaState);
    connect(this, &Bar::tabRemoveFinished, this, &Bar::updateCommercialAreaState);
    connect(this, &Bar::currentTabChanged, this, &Bar::onCurrentTabChanged);
}

bool ZDrovTabBarImpl::event(QEvent *event)
{
    if (event->type() == QEvent::NonClientAreaMouseButtonPress && !hasPendingAddTabs() && mainWindow())
        mainWindow()->setDragSubPage(nullptr);
    // Tabs that came while the window was hidden, as a torn-off one does, were not counted as visible.
    if (event->type() == QEvent::Show)
        updateEntryIcon(m_scrollTabBar->visibleTabCount());
    return ZDrovTabBar::event(event);
}

bool ZDrovTabBarImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched == m_scrollWidget->prevArrowWidget()) {
        if (std::exchange(m_subPagesChanged, false)) {
            m_scrollWidget->adjustSize();
            m_scrollWidget->updateGeometry();
        }
    } else if (event->type() == QEvent::Resize && watched == headerBar()) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        onHeaderBarResized(resize->oldSize().width(), resize->size().width());
    } else if (event->type() == QEvent::Resize && watched == m_scrollTabBar && !m_collapseFlags) {
        updateCommercialAreaState();
    } else if (event->type() == QEvent::Resize && watched == m_scrollWidget->frame()) {
        // The view holds other tabs now; the current one stays in it, beside whole ones.
        if (static_cast<QResizeEvent *>(event)->oldSize().width() != m_scrollWidget->frame()->width())
            QMetaObject::invokeMethod(this, &ZDrovTabBarImpl::scrollToCurrentTab, Qt::QueuedConnection);
    } else if (event->type() == QEvent::Wheel && watched == m_scrollWidget) {
        // A whole notch steps as an arrow does; a touchpad's glide is left as it goes.
        const QPoint turn = static_cast<QWheelEvent *>(event)->angleDelta();
        const int delta = turn.y() != 0 ? turn.y() : turn.x();
        if (qAbs(delta) >= QWheelEvent::DefaultDeltasPerStep) {
            QMetaObject::invokeMethod(
                this, [this, backwards = delta > 0] { beginViewAtWholeTab(backwards); }, Qt::QueuedConnection);
        }
    }
    return ZDrovTabBar::eventFilter(watched, event);
}

void ZDrovTabBarImpl::resizeEvent(QResizeEvent *event)
{
    updateFixedTabsCompaction();
    ZDrovTabBar::resizeEvent(event);
}
