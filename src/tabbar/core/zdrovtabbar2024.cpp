#include "zdrovtabbar2024.h"

#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/unimplemented.h"
#include "zdrovtabbar2024_p.h"

ZDrovTabBar2024Private::ZDrovTabBar2024Private(ZDrovTabBar2024 *bar, Qt::Orientation orientation)
    : q(bar)
    , orientation(orientation)
    , pendingActivation(bar)
    , tabWidthsHold([this] { return isPointerOverLastTabs(); }, [this] { onTabWidthsReleased(); })
    , metrics(std::make_unique<ZDrovTabBarMetrics>())
{
}

ZDrovTabBar2024Private::~ZDrovTabBar2024Private() = default;

ZDrovTabBar2024::ZDrovTabBar2024(QWidget *parent, ZDrovCentralSubPages *, Qt::Orientation orientation)
    : ZDrovTabBar(parent)
    , d(std::make_unique<ZDrovTabBar2024Private>(this, orientation))
{
}

ZDrovTabBar2024::~ZDrovTabBar2024() = default;

bool ZDrovTabBar2024::event(QEvent *event)
{
    return ZDrovTabBar::event(event);
}

ZDrovTab *ZDrovTabBar2024::addPage(int, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::insertPage(int, ZDrovSubPage *, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovTabBar2024::insertTab(int, ZDrovTab *, ZDrovSubPage *, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024::moveTab(int, int)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024::moveTab(ZDrovTab *, int)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024::moveTab(ZDrovTab *, int, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024::removeSubPage(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::removeTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovTabBar2024::count() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024::countTabs(CurrentLayout, VisibilityFilter) const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024::fixedTabCount() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024::flexibleTabCount() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QList<ZDrovTab *> ZDrovTabBar2024::tabsOf(CurrentLayout) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovTab *ZDrovTabBar2024::tabAt(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::tabAt(int, CurrentLayout) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::visibleTabAt(int) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::firstTab(TabFilter) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::lastTab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::nextTab(bool) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::nextTab(ZDrovTab *, bool, TabFilter) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::previousTab(bool) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::previousTab(ZDrovTab *, bool, TabFilter) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::findTab(ZDrovSubPage *) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

int ZDrovTabBar2024::indexOf(ZDrovTab *) const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024::relativeIndexOf(ZDrovTab *) const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024::firstUnlockedFixedTabIndex() const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

QWidget *ZDrovTabBar2024::widgetAt(const QPoint &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024::currentTab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar2024::setCurrentTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::setCurrentTab(int)
{
    DROV_UNIMPLEMENTED();
}

ZDrovTab *ZDrovTabBar2024::previousCurrentTab() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTabBar::RecoverOptions ZDrovTabBar2024::recoverOptions() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTabBar2024::setRecoverOptions(RecoverOptions)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024::isRecoveringFixedTabs() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024::recoverTabs()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024::isResizingDelayed() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024::isDetachBlocked(QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024::updateTabsLayout()
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovTabBar2024::commercialButton(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar2024::setCommercialButtonsEnabled(bool)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024::createPromotionTab(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024::eventFilter(QObject *, QEvent *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024::resizeEvent(QResizeEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::keyPressEvent(QKeyEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onLoginStatusChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onChangeTabReattachEnableRequested(qint64, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onCreateFilePanelVisibilityChanged(bool, bool, QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onDrovPlexaTabButtonCreated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onDrovPlexaTabButtonRemoved()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onDrovCoworkTabButtonCreated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024::onDrovCoworkTabButtonRemoved()
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovTabBar2024::plexaTabButton() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovTabBar2024Private::insertWidget(int, QWidget *, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024Private::moveWidget(int, CurrentLayout, int, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovTabBar2024Private::moveWidget(QWidget *, int, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QWidget *ZDrovTabBar2024Private::takeAt(int, CurrentLayout, bool)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QWidget *ZDrovTabBar2024Private::removeWidget(int, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZDrovTabBar2024Private::removeWidget(QWidget *, RemovePolicy)
{
    DROV_UNIMPLEMENTED();
}

QWidget *ZDrovTabBar2024Private::widgetAt(int, CurrentLayout)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

int ZDrovTabBar2024Private::indexInLayout(QWidget *)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZDrovTabBar2024Private::forgetObject(const QObject *)
{
    DROV_UNIMPLEMENTED();
}

ItemLocation ZDrovTabBar2024Private::tabLocationFor(ZDrovTab *, ZDrovSubPage *, int)
{
    DROV_UNIMPLEMENTED();
    return {};
}

ItemLocation ZDrovTabBar2024Private::locationOf(int)
{
    DROV_UNIMPLEMENTED();
    return {};
}

int ZDrovTabBar2024Private::globalIndexOf(CurrentLayout, int)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024Private::indexAmongTabs(const ItemLocation &) const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

int ZDrovTabBar2024Private::countNonTabWidgets(CurrentLayout) const
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZDrovTabBar2024Private::syncTabQueue()
{
    DROV_UNIMPLEMENTED();
}

ZDrovTab *ZDrovTabBar2024Private::findTab(int, bool, TabFilter, bool) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024Private::findTabEx(TabFilter) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024Private::findTabBySubPageId(qint64) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovTab *ZDrovTabBar2024Private::findTabByFileId(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

bool ZDrovTabBar2024Private::canDetach(QWidget *) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

int ZDrovTabBar2024Private::prepareForPageType(int, ZDrovTab *, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
    return 0;
}

void ZDrovTabBar2024Private::updateTabFrom(ZDrovTab *, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureProtectedTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024Private::ensureTabIcon(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024Private::registerTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::showInsertedTab(ZDrovTab *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::finishInsertion(ZDrovTab *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabAdded(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabAboutToBeActivated(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabActivated()
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024Private::startActivatingAnimation()
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024Private::prepareForCloseMode(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabAboutToBeRemoved(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::takeOutTab(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateTabCountButtons(int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::holdTabWidthsFor(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovTabBar2024Private::isPointerOverLastTabs() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovTabBar2024Private::onTabWidthsReleased()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateHoveredTabCloseButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::scheduleHoverRefresh()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::updateNewTabButtonHoverState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::connectOwnSignals()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::connectServices()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabSignalsConnected(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabSignalsDisconnected(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabInstalledEventFilter(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabRemovedEventFilter(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureSubPagesSignalsConnected(ZDrovSubPages *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureApplicationSignalsConnected(ZDrovApplication *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureMainWindowSignalsConnected(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureTabFocusChain()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onSubPageAdded(ZDrovSubPage *, int, ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabLockStateChanged(ZDrovTab *, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabTitleChanged(ZDrovTab *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onTabAnimationValueChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureCompanyTabButtonCtrl()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::notifySubPageAdded(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::notifySubPageRemoved(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::markPopupNoMouseReplay(QWidget *, const QMouseEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureEntries()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureAvatarPlaceHolder()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::ensureSnapshotsSelected()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::reorderSnapshotsByLayout(CurrentLayout)
{
    DROV_UNIMPLEMENTED();
}
