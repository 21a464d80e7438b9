/*
 * Works out how much width the entries beside the tabs must give up in a narrow header bar, and
 * folds or unfolds them to match. A resize or a change of state gets that width from
 * widthToCollapse() and passes it to collapseCommercialArea() or expandCommercialArea(), which
 * move entries one step at a time through stepCollapsable(). The last width asked for stays in
 * m_commercialCollapsedWidth and helps to choose the direction of the next update. The room that
 * the bar holds for a hidden avatar is settled here too.
 */
#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/zdrovheaderbar.h"
#include "mainwindow/header/zdrovheaderbarlayout.h"
#include "pages/model/zdrovpage.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QScopedValueRollback>

namespace {

constexpr int HiddenStoreButtonWidth = 10;
constexpr int AvatarGap = 8;

/// Below this width of the header bar, its widgets give way to the tabs.
int neededHeaderWidth(const QWidget *bar)
{
    return ZDrovStyle::pixelMetric(bar->style(), ZDrovStyle::PM_DrovTabBarWidthCompressionThreshold, nullptr, bar);
}

} // namespace

QList<IZDrovCollapsable *> ZDrovTabBarImpl::collapsables() const
{
    QList<IZDrovCollapsable *> items;
    const ZDrovMainWindow *window = mainWindow();
    for (const QWidget *widget : ZDrovCollapsableStaticPrivate::collapsables()) {
        IZDrovCollapsable *item = ZDrovCollapsableStaticPrivate::collapsableOf(widget);
        // The registry is static and can list widgets of other main windows, so only those of this
        // window count. Its order is kept, because folding walks the list from the end and
        // unfolding from the start.
        if (window && item && item->isCollapsableEnabled()
            && ZDrovApplication::findRelativeDrovMainWindow(widget) == window) {
            items.append(item);
        }
    }
    return items;
}

int ZDrovTabBarImpl::collapsedEntriesWidth() const
{
    int width = 0;
    for (const IZDrovCollapsable *item : collapsables())
        width += qMax(0, item->collapsedWidth());
    return width;
}

int ZDrovTabBarImpl::collapsibleWidthFor(int limit) const
{
    int width = 0;
    for (const IZDrovCollapsable *item : collapsables()) {
        for (const int subControl : item->subControls())
            width += item->subControlSizeHint(subControl).width();
    }
    // Hints of 120 in all give 80 for a limit of 80, and a limit below zero gives 0.
    return qMax(0, qMin(width, limit));
}

// A positive result is the width that the entries should give up; zero or less lets them unfold.
int ZDrovTabBarImpl::widthToCollapse() const
{
    const int deficit = headerBar() ? neededHeaderWidth(this) - headerBar()->width() : 0;
    // The fixed tabs give way first.
    if (deficit <= 0 || compactionReserve() > 0)
        return 0;
    const ZDrovTab *first = m_scrollTabBar->tabAt(0);
    if (!first)
        return -blankAreaWidth();

    ZDrovStyleTab option;
    option.pageType = tabSubPageType(first);
    const int normal = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMaxWidth, &option, first);
    const int tabs = flexibleTabCount();
    // What the tabs lack of their normal width once the blank area is shared out, with the first
    // tab's width taken for all of them. For a normal width of 200, a first tab of 150, a blank
    // area of 40 and 4 tabs this is (200 - 150 - 10) * 4 = 160; a header that is only 100 too
    // narrow lowers the result to 100.
    const int lacking = qMax(0, (normal - first->width() - blankAreaWidth() / tabs) * tabs);
    return qMin(qMax(lacking, collapsibleWidthFor(lacking)), deficit);
}

void ZDrovTabBarImpl::onHeaderBarResized(int oldWidth, int newWidth)
{
    if (newWidth > oldWidth)
        expandCommercialArea(widthToCollapse());
    else if (newWidth < oldWidth && newWidth < neededHeaderWidth(this))
        collapseCommercialArea(qMax(0, widthToCollapse()));
}

void ZDrovTabBarImpl::updateCommercialAreaState()
{
    if (!ZDrovUtils::tabBarCommercialCollapsable() || !mainWindow() || m_collapseLock
        || m_scrollTabBar->isDelayResizing()) {
        return;
    }
    // The changes of width below can lead back here; the lock makes such a nested call return at
    // once.
    const QScopedValueRollback lock(m_collapseLock, true);
    // A need smaller than the recorded one unfolds instead: with 80 recorded, a need of 50 goes to
    // expandCommercialArea().
    if (const int needed = widthToCollapse(); needed > 0 && needed >= m_commercialCollapsedWidth)
        collapseCommercialArea(needed);
    else
        expandCommercialArea(needed);
}

void ZDrovTabBarImpl::collapseCommercialArea(int width)
{
    if (!ZDrovUtils::tabBarCommercialCollapsable() || !headerBar() || !mainWindow()) {
        expandAllCommercialWidgets();
        return;
    }
    // Recorded even if nothing is to be folded, since the next update compares its need with it.
    m_commercialCollapsedWidth = width;
    if (width < 1)
        return;

    QList<IZDrovCollapsable *> items = collapsables();
    std::reverse(items.begin(), items.end());
    for (IZDrovCollapsable *item : qAsConst(items)) {
        // The folded total stays below the width: of 100, with 40 folded already, a step of 50 is
        // taken and a step of 60 is not.
        while (item->collapsableWidth() > 0 && collapsedEntriesWidth() + item->collapsableWidth() < width) {
            if (!stepCollapsable(item, &IZDrovCollapsable::collapse))
                break;
        }
        if (item->collapsableWidth() > 0 || item->collapsedSubControls().isEmpty())
            break;
    }
    updateAvatarSpace();
}

void ZDrovTabBarImpl::expandCommercialArea(int width)
{
    if (!ZDrovUtils::tabBarCommercialCollapsable() || !headerBar() || !mainWindow()) {
        expandAllCommercialWidgets();
        return;
    }
    m_commercialCollapsedWidth = width;

    for (IZDrovCollapsable *item : collapsables()) {
        // Unfolding stops before the folded total would drop below the width: from 90 with a width
        // of 50, a first step of 30 leaves 60 and is taken, a second would leave 30 and is not. A
        // width of 0 lets every step pass.
        while (item->expandableWidth() > 0 && qMax(0, collapsedEntriesWidth() - item->expandableWidth()) >= width) {
            if (!stepCollapsable(item, &IZDrovCollapsable::expand))
                break;
        }
        if (item->expandableWidth() > 0 || item->expandedSubControls().isEmpty())
            break;
    }
    updateAvatarSpace();
}

void ZDrovTabBarImpl::expandAllCommercialWidgets()
{
    // expandCommercialArea() calls back here when it may not fold anything, so without the guard
    // the two would call each other endlessly.
    if (m_expandAllGuard || collapsedEntriesWidth() == 0)
        return;
    const QScopedValueRollback guard(m_expandAllGuard, true);
    expandCommercialArea(0);
    adjustSize();
    updateGeometry();
}

bool ZDrovTabBarImpl::stepCollapsable(IZDrovCollapsable *item, void (IZDrovCollapsable::*step)())
{
    const auto *avatar = qobject_cast<ZDrovHeaderAvatar *>(item->toWidget());
    const bool hadText = avatar && avatar->isUserNameVisible();
    const int before = item->collapsedWidth();
    (item->*step)();
    // The avatar lies outside the bar, which gets the room of its text.
    if (avatar && avatar->isUserNameVisible() != hadText) {
        adjustSize();
        updateGeometry();
    }
    // False when the step changed nothing or switched the entry off, which ends the callers'
    // loops; they would otherwise spin on an entry that still reports width to gain.
    return item->isCollapsableEnabled() && item->collapsedWidth() != before;
}

void ZDrovTabBarImpl::onCurrentTabChanged()
{
    const auto isStartTab = [](const ZDrovTab *tab) { return tabSubPageType(tab) == ZDrovPage::pageStartPage; };
    if (isStartTab(m_previousTab) != isStartTab(m_currentTab))
        updateCommercialAreaState();
    updateAvatarSpace();
}

void ZDrovTabBarImpl::updateAvatarSpace()
{
    const ZDrovHeaderAvatar *avatar = headerBar() ? headerBar()->headerAvatar() : nullptr;
    // Each of its callers leaves it out while the start page is current: the avatar hides there, and the room that
    // the bar holds for it stays as it was, so that the row does not move when the page comes and goes.
    if (!avatar || currentPageType() == ZDrovPage::pageStartPage)
        return;
    const bool keep = avatar->collapsableWidth() > 0 || blankAreaWidth() >= qMax(0, avatar->expandableWidth());
    // A new layout is requested only when the answer flips.
    if (std::exchange(m_keepAvatarSpace, keep) != keep)
        updateGeometry();
}

int ZDrovTabBarImpl::reservedWidth() const
{
    const bool collapses = ZDrovUtils::tabBarCommercialCollapsable();
    int width =
        collapses && m_plexaTabBtn && !m_plexaTabBtn->isVisible() ? ZLiteStyle::scaled(HiddenStoreButtonWidth) : 0;

    const auto *header = qobject_cast<ZDrovHeaderBarLayout *>(headerBar() ? headerBar()->layout() : nullptr);
    const ZDrovHeaderAvatar *avatar = header ? headerBar()->headerAvatar() : nullptr;
    if (avatar && avatar->isHidden() && header->reservesAvatarSpace() && (!collapses || m_keepAvatarSpace))
        width += avatar->sizeHint(false).width() + (header->isTempLoginStatus() ? 0 : ZLiteStyle::scaled(AvatarGap));
    return width;
}
