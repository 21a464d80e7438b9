/*
 * Shrinks the start page, store and what's-new tabs to their icons when the scrolling tabs run
 * short of room, and widens them again when enough is left. In the fat layout runCompaction()
 * compares the wanted state with the present one, both from isFixedTabCollapsed(), and animates
 * the change. Outside it, isNarrowLayoutCompact() decides from the width of the first visible
 * scrolling tab, and the state is set without animation. The end of an animation leads back into
 * the same decisions, so a change of room during the run is still taken into account.
 */
#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "classiclook.h"
#include "pages/model/zdrovpage.h"
#include "startup/core/zdrovstartup.h"
#include "style/metrics/styleconditions.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/buttons/zdrovfixedtabbutton.h"
#include "tabs/buttons/zdrovplexatabbuttonbase.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/zdrovutils.h"

namespace {

constexpr int Kinds[] = {ZDrovPage::pageStartPage, ZDrovPage::pagePlexa, ZDrovPage::pageWhatsNew};
/// What must be left over after expanding, so that the tabs do not flicker at the border.
constexpr int ExpansionSlack = 21;
// Outside the revised fat design, at 100 %
constexpr int NarrowTabWidth = 120;
// Shared among the scrolling tabs, so the more there are, the closer to the narrow width a tab may
// come before the fixed tabs shrink.
constexpr int NarrowSlack = 40;

int widthOfKind(const QStyle *style, ZDrovStyle::ZPixelMetric metric, int kind)
{
    ZDrovStyleTab option;
    option.pageType = kind;
    return ZDrovStyle::pixelMetric(style, metric, &option);
}

// A null widget fails all three casts and counts as not compacted.
bool isCompacted(const QWidget *widget)
{
    if (const auto *tab = qobject_cast<const ZDrovTab *>(widget))
        return tab->isIconOnly();
    if (const auto *button = qobject_cast<const ZDrovFixedTabButton *>(widget))
        return button->isCollapsed();
    const auto *store = qobject_cast<const ZDrovPlexaTabButtonBase *>(widget);
    return store && store->isCollapsed();
}

void setCompacted(QWidget *widget, bool compacted)
{
    if (auto *tab = qobject_cast<ZDrovTab *>(widget))
        tab->setIconOnly(compacted);
    else if (auto *button = qobject_cast<ZDrovFixedTabButton *>(widget))
        button->setCollapsed(compacted);
    else if (auto *store = qobject_cast<ZDrovPlexaTabButtonBase *>(widget))
        store->setCollapsed(compacted);
}

// The state a widget is heading for. runCompaction() marks a shrinking widget as compacted only at
// the end of the run, so a backward run on a widget not yet marked already counts as compacted
// here.
bool isOrBecomesCompacted(const QWidget *widget)
{
    const auto *morphs = dynamic_cast<const ZDrovCompressMorphSupport *>(widget);
    const QString name = ZDrovCompressMorphSupport::compressMorphName();
    const bool compressing =
        morphs && morphs->isMorphRunning(name) && morphs->morphDirection(name) == QAbstractAnimation::Backward;
    return isCompacted(widget) != compressing;
}

} // namespace

ZDrovTabBarImpl::CollapseFlag ZDrovTabBarImpl::collapseFlagOfKind(int kind)
{
    if (kind == ZDrovPage::pageStartPage)
        return CompactingStartPage;
    return kind == ZDrovPage::pagePlexa ? CompactingPlexa : CompactingWhatsNew;
}

QWidget *ZDrovTabBarImpl::fixedTabWidgetOfKind(int kind) const
{
    if (kind == ZDrovPage::pagePlexa)
        return m_plexaTabBtn;
    if (kind == ZDrovPage::pageWhatsNew)
        return m_whatsNewTabBtn;
    for (ZDrovTab *tab : m_fixedTabBar->tabs()) {
        if (tabSubPageType(tab) == kind)
            return tab;
    }
    return nullptr;
}

// With current set, this tells the state the widget has or is moving to; otherwise, the state it
// should have.
bool ZDrovTabBarImpl::isFixedTabCollapsed(int kind, bool current) const
{
    const QWidget *widget = fixedTabWidgetOfKind(kind);
    const bool compacted = isOrBecomesCompacted(widget);
    if (current)
        return compacted;

    // Tabs still sliding in or out are left out of the count, so that the answer does not swing
    // with them.
    const int tabs = flexibleTabCount() - m_pendingAddTabs.size() - m_pendingRemoveTabs.size();
    if (!ZDrovUtils::tabBarCommercialCollapsable() || !widget || tabs < 1
        || (kind == ZDrovPage::pageStartPage && hasBrandedStartTab())) {
        return false;
    }
    // While entries are being folded or this widget's own run goes on, the present state stands.
    if (m_collapseLock || m_collapseFlags & collapseFlagOfKind(kind))
        return compacted;

    const QMargins margins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBar);
    const int tabWidth =
        ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMaxWidth) + margins.left() + margins.right();
    // Three tabs of 200 with a spacing of 2 need 604.
    const int need = tabs * tabWidth + (tabs - 1) * ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBarSpacing);
    const int available = qMax(0, m_scrollTabBar->availableWidth() - collapsedEntriesWidth());
    const int slack = qMax(0, available - (m_scrollTabBar->width() > 0 ? need : 0));
    // Two borders keep the state from flipping back and forth. With a need of 604, expanded tabs
    // shrink at 600 available. Once compacted, and with 80 to be gained by expanding, they stay so
    // at 700, as 96 - 80 = 16 is below 21, and expand at 710, as 106 - 80 = 26 is not.
    return compacted ? slack - expansionWidth() < ExpansionSlack : available - slack < need;
}

// The room that the visible fixed tabs take together when they go from their least to their full
// width, whether or not they are compacted at the moment.
int ZDrovTabBarImpl::expansionWidth() const
{
    int gain = 0;
    for (const int kind : Kinds) {
        const QWidget *widget = fixedTabWidgetOfKind(kind);
        if (!widget || !widget->isVisible())
            continue;
        if (kind == ZDrovPage::pageStartPage && isShellIndependentMode()) {
            gain += widget->sizeHint().width() - widget->minimumSizeHint().width();
        } else {
            gain += widthOfKind(style(), ZDrovStyle::PM_DrovTabMaxWidth, kind)
                    - widthOfKind(style(), ZDrovStyle::PM_DrovTabMinWidth, kind);
        }
    }
    return qMax(0, gain);
}

// The width that the visible fixed tabs could still give up. As long as it is above zero,
// widthToCollapse() leaves the header's other entries alone.
int ZDrovTabBarImpl::compactionReserve() const
{
    int reserve = 0;
    for (const int kind : Kinds) {
        const QWidget *widget = fixedTabWidgetOfKind(kind);
        if (widget && widget->isVisible() && !(kind == ZDrovPage::pageStartPage && isShellIndependentMode()))
            reserve += widget->width() - widthOfKind(style(), ZDrovStyle::PM_DrovTabMinWidth, kind);
    }
    return reserve;
}

// No value means that the fixed tabs stay as they are.
std::optional<bool> ZDrovTabBarImpl::isNarrowLayoutCompact() const
{
    const QList<ZDrovTab *> tabs = m_scrollTabBar->tabs();
    const auto first = std::find_if(tabs.cbegin(), tabs.cend(), std::mem_fn(&QWidget::isVisible));
    if ((fixedTabCount() <= 1 && tabs.size() <= 1) || first == tabs.cend()
        || tabSubPageType(m_fixedTabBar->tabAt(0)) != ZDrovPage::pageStartPage) {
        return std::nullopt;
    }
    const int narrow = ZLiteStyle::scaled(NarrowTabWidth);
    // At 100 % with 4 tabs the share is 10: a first tab of 105 compacts, since 115 is below 120;
    // one of 115 changes nothing; one of 121 expands.
    if ((*first)->width() + ZLiteStyle::scaled(NarrowSlack) / tabs.size() < narrow)
        return true;
    return (*first)->width() > narrow ? std::optional(false) : std::nullopt;
}

void ZDrovTabBarImpl::updateFixedTabsCompaction()
{
    updateStartPageTabCompaction();
    if (isFatLayout())
        runCompaction(ZDrovPage::pageWhatsNew);
    updatePlexaTabCompaction();
    m_recompactOnTitleChange = false;
}

void ZDrovTabBarImpl::updateStartPageTabCompaction()
{
    if (const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr) {
        if ((!ZDrovUtils::usingFatTabBar() && !startup->isIndependentMode())
            || startup->getIndependentAppType() != ZDrovStartup::IndependentAppType::None) {
            return;
        }
    }
    if (isFatLayout())
        runCompaction(ZDrovPage::pageStartPage);
    else if (const std::optional<bool> compact = isNarrowLayoutCompact())
        setCompacted(m_fixedTabBar->tabAt(0), *compact);
}

void ZDrovTabBarImpl::updatePlexaTabCompaction()
{
    if (isFatLayout())
        runCompaction(ZDrovPage::pagePlexa);
    else if (const std::optional<bool> compact = isNarrowLayoutCompact())
        setCompacted(m_plexaTabBtn, *compact);
}

void ZDrovTabBarImpl::runCompaction(int kind)
{
    QWidget *widget = fixedTabWidgetOfKind(kind);
    auto *morphs = dynamic_cast<ZDrovCompressMorphSupport *>(widget);
    if (!morphs || m_scrollTabBar->isDelayResizing())
        return;
    const bool compact = isFixedTabCollapsed(kind, false);
    // A run already heading for the wanted state is left to finish.
    if (compact == isFixedTabCollapsed(kind, true))
        return;

    const bool interrupts = morphs->isMorphRunning(ZDrovCompressMorphSupport::compressMorphName());
    morphs->stopMorph(ZDrovCompressMorphSupport::compressMorphName(), false);
    // Set until the run ends, so that isFixedTabCollapsed() does not judge by widths that are
    // still moving.
    m_collapseFlags |= collapseFlagOfKind(kind);

    // The bar or the widget can be destroyed before the run ends, hence the guarded pointers;
    // setCompacted() ignores a null widget.
    const auto finish = [self = QPointer(this), widget = QPointer(widget), kind, compact, interrupts] {
        if (compact)
            setCompacted(widget, true);
        if (!self)
            return;
        // Cleared before the next decision, which would otherwise find the flag and keep the
        // present state.
        self->m_collapseFlags.setFlag(collapseFlagOfKind(kind), false);
        // What has changed while the run went on is decided now, so that an end that is no longer wanted never shows.
        if (!interrupts)
            self->onFixedTabAnimationStopped();
    };
    if (compact) {
        morphs->runCompressBackward(finish);
    } else {
        // Unmarked before the run, whereas a shrinking widget is marked after it: the full form is
        // what shows while the width changes.
        setCompacted(widget, false);
        morphs->runCompressForward(finish);
    }
}

void ZDrovTabBarImpl::onFixedTabAnimationStopped()
{
    // The entries go first, because the room for the tabs is reckoned from the width they have
    // folded.
    updateCommercialAreaState();
    if (ZDrovUtils::tabBarCommercialCollapsable() && mainWindow())
        updateFixedTabsCompaction();
}
