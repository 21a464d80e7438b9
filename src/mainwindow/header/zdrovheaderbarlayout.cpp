/*
 * Lays out the header's children in one pass from the right edge to the left. Each step takes the
 * x where its item must end, places the item and returns the x for the next one, until the tab bar
 * gets the width that remains. The widgets are held in m_items rather than as layout items, so
 * showing, hiding and sizing them is done here by hand. Page and login changes set the flags and
 * show or hide the account items; setGeometry() then settles the badge and the reminder. A morph
 * between 0 and 1 carries the height from one form to the other.
 */
#include "zdrovheaderbarlayout.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "pages/model/zdrovpage.h"
#include "plugins/apps/zdrovappmarketpanelproxy.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "style/metrics/zdrovstyle.h"
#include "zrt/zcmc.h"

namespace {

// The morph's value is the share of SecondLineHeight that heightHint() adds: 0.0 in a single line,
// 1.0 with the full second line.
constexpr char HeightMorph[] = "layoutHeight";
constexpr int HeightMorphMs = 200;
constexpr int SecondLineHeight = 10;

int wideGap()
{
    return ZLiteStyle::scaled(8);
}

int narrowGap()
{
    return ZLiteStyle::scaled(4);
}

int hairGap()
{
    return ZLiteStyle::scaled(2);
}

bool isVisible(const QWidget *widget)
{
    return widget && widget->isVisible();
}

// Asks for the widget's own state, so it holds even while an ancestor is still hidden. The placing
// code uses this one, which lets a bar be laid out before its window is on screen; the size hints
// count with isVisible().
bool isShown(const QWidget *widget)
{
    return widget && !widget->isHidden();
}

void setShown(QWidget *widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

int minimumWidth(const QWidget *widget)
{
    // A plain widget without a layout answers with an invalid hint of width -1, and others may
    // answer 0. Neither is a usable minimum, so the preferred width stands in. The widget must not
    // be null.
    const int width = widget->minimumSizeHint().width();
    return width >= 1 ? width : widget->sizeHint().width();
}

bool isCollapsed(const QWidget *widget)
{
    // One collapsed part is enough to count as collapsed. A widget that isn't collapsable never
    // does.
    const IZDrovCollapsable *collapsable = ZDrovCollapsableStaticPrivate::collapsableOf(widget);
    return collapsable && !collapsable->collapsedSubControls().isEmpty();
}

void setCollapsable(const QWidget *widget, bool enabled)
{
    if (IZDrovCollapsable *collapsable = ZDrovCollapsableStaticPrivate::collapsableOf(widget))
        collapsable->setCollapsableEnabled(enabled);
}

// An item that has nothing to show takes no part in collapsing either.
void setInUse(QWidget *widget, bool inUse)
{
    setCollapsable(widget, inUse);
    setShown(widget, inUse);
}

// A widget that is being shown lays out its parent before it counts as visible. Hidden from there, it would go on to
// show all the same, where it stands, and no later hide would take it away: such a one is hidden once it has shown.
void hideOutsideItsShow(QWidget *widget)
{
    if (!widget || widget->isHidden())
        return;
    // Not hidden, not visible and yet under a visible parent is the state in the middle of a show,
    // and there the hide is queued. In the other states it takes effect at once. The widget is the
    // call's context, so the queued hide is dropped if the widget is destroyed first.
    if (widget->isVisible() || !widget->parentWidget() || !widget->parentWidget()->isVisible())
        widget->setVisible(false);
    else
        QMetaObject::invokeMethod(
            widget, [widget] { widget->setVisible(false); }, Qt::QueuedConnection);
}

bool hasCrossTerminalHint()
{
    // Both panels must exist for a hint: the cross-terminal one unavailable, and the app market
    // not initialised yet.
    const auto *crossTerminal = ZDrovCrossTerminalPanelProxy::instance();
    if (!crossTerminal || crossTerminal->isCrossTerminalAvailable())
        return false;
    const auto *appMarket = ZDrovAppMarketPanelProxy::instance();
    return appMarket && !appMarket->isInited();
}

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

ZDrovHeaderBarLayout::ZDrovHeaderBarLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins({});
    addMorphProperty(HeightMorph, RestsAtZero);
    // Set without a run, to agree with the initial m_singleLine, which is false. The parent must
    // not be null, as the height and the placing read it unchecked.
    forceMorphProgress(HeightMorph, 1.0);
}

void ZDrovHeaderBarLayout::setSpacing(int spacing)
{
    m_spacing = spacing;
    QLayout::setSpacing(spacing);
}

int ZDrovHeaderBarLayout::itemSpacing() const
{
    // QLayout::spacing() answers a negative value with the style's default, so the fat tabs read
    // the value kept in m_spacing. With -6 set, each gap counts -6 for fat tabs and the style's
    // default for the others.
    return ZDrovUtils::usingFatTabBar() ? m_spacing : spacing();
}

void ZDrovHeaderBarLayout::setReserveAvatarSpace(bool reserve)
{
    m_reserveAvatarSpace = reserve;
    relayoutParents();
}

void ZDrovHeaderBarLayout::setSingleLine(bool singleLine, bool animated)
{
    // Without animation the flag changes at once, and a running morph is stopped first so that it
    // can't go on to overwrite the forced value. With animation m_singleLine keeps the old form
    // until morphEndEvent(), and heightHint() follows the morph meanwhile.
    if (!animated) {
        stopMorph(HeightMorph, false);
        forceMorphProgress(HeightMorph, singleLine ? 0.0 : 1.0);
        m_singleLine = singleLine;
    } else if (singleLine) {
        runMorphBackward(HeightMorph, HeightMorphMs);
    } else {
        runMorphForward(HeightMorph, HeightMorphMs);
    }
    invalidate();
}

void ZDrovHeaderBarLayout::updateForMorphing(const QStringList &names)
{
    // The value 1.0 needs no layout of its own: a backward run starts there with nothing changed
    // yet, and at the end of a forward run morphEndEvent() lays out with the final flag.
    if (names.contains(HeightMorph) && isMorphRunning(HeightMorph) && morphValue(HeightMorph) != 1.0)
        relayoutParents();
}

void ZDrovHeaderBarLayout::morphEndEvent(const QString &, bool forward)
{
    // The name can be ignored because the constructor adds a single morph property. Forward leads
    // to the second line, so its end means that the bar is no longer a single line.
    m_singleLine = !forward;
    relayoutParents();
}

void ZDrovHeaderBarLayout::relayoutParents()
{
    // updateGeometry() alone would wait for the event loop. Activating the layouts from the bar
    // outwards redoes the outdated ones at once, so the height keeps up with each morph step.
    parentWidget()->updateGeometry();
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (widget->layout())
            widget->layout()->activate();
    }
}

int ZDrovHeaderBarLayout::heightHint() const
{
    const QStyle *style = parentWidget()->style();
    if (ZDrovUtils::usingFatTabBar())
        return ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabHeight);
    // Halfway through a morph the value 0.5 adds 0.5 * 10 = 5 units before scaling. At rest the
    // flag decides between 0 and 10. Fat tabs have returned above with a fixed height.
    const double secondLine = isMorphRunning(HeightMorph) ? morphValue(HeightMorph) : (m_singleLine ? 0.0 : 1.0);
    return ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabBodyHeight)
           + ZLiteStyle::scaled(secondLine * SecondLineHeight);
}

int ZDrovHeaderBarLayout::badgeWidth() const
{
    if (!isVisible(m_items.badge) || !m_items.badge->isBadgeVisible())
        return 0;
    // The separator counts with its own gap. At a scale of 1, a badge of 40 with a separator of 1
    // needs 40 + 8 + (1 + 8) = 57.
    const int separator = isVisible(m_items.badgeSeparator) ? m_items.badgeSeparator->width() + wideGap() : 0;
    return m_items.badge->sizeHint().width() + wideGap() + separator;
}

QSize ZDrovHeaderBarLayout::sizeHint() const
{
    int width = badgeWidth();
    for (const QWidget *item : std::initializer_list<QWidget *>{m_items.avatar, m_items.tempLogin, m_items.remind}) {
        if (isVisible(item))
            width += item->sizeHint().width();
    }
    // These two count as soon as they exist, shown or not, while the account items above count
    // only when visible.
    for (const QWidget *item : {m_items.tabBar, m_items.captionButtons}) {
        if (item)
            width += itemSpacing() + item->sizeHint().width();
    }
    return {width, heightHint()};
}

QSize ZDrovHeaderBarLayout::minimumSize() const
{
    int width = itemSpacing() + badgeWidth();
    // A collapsed avatar is a square icon.
    if (isVisible(m_items.avatar))
        width += ZDrovUtils::tabBarCommercialCollapsable() ? m_items.avatar->sizeHint().height()
                                                           : minimumWidth(m_items.avatar);
    if (isVisible(m_items.tempLogin))
        width += minimumWidth(m_items.tempLogin);
    for (const QWidget *item : {m_items.tabBar, m_items.upgradeButton, m_items.captionButtons}) {
        if (item)
            width += itemSpacing() + minimumWidth(item);
    }
    // A height of 0 sets no lower bound; the height comes from sizeHint() alone.
    return {width, 0};
}

void ZDrovHeaderBarLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Everything is worked out from left to right, and mirrored when it is placed.
    const QWidget *bar = parentWidget();
    // place() mirrors about the bar's whole rectangle, margins included. In right-to-left the
    // margins are therefore turned round first, so that each is on its proper side after the
    // mirroring.
    const QRect area = ZRTLHelper::layoutDirection() == Qt::RightToLeft
                           ? bar->rect().marginsRemoved(ZRTLHelper::toVisualMargins(bar->contentsMargins()))
                           : rect;
    // The last free pixel column, not the one after it, hence the + 1 below. In an area 1000 wide
    // x starts at 999; caption buttons of 120 go to 1000 - 120 = 880, and x becomes 879.
    int x = area.right();
    if (m_items.captionButtons) {
        const int width = m_items.captionButtons->sizeHint().width();
        place(m_items.captionButtons, {x + 1 - width, rect.top(), width, rect.height()});
        x -= width;
    }
    if (zrt::zcmc::support("ShowUpgradeInDrovHeaderBar"))
        x = layoutUpgradeButton(x, rect);
    if (zrt::zcmc::support("HeaderBarModifyGeometry"))
        x -= narrowGap();

    if (isShown(m_items.avatar) || isShown(m_items.tempLogin)) {
        x = layoutAccountArea(x, area.left(), rect);
    } else {
        // The start page hides the avatar, and it is the one page where the member badge always shows; whole, as the
        // start page takes no account item apart.
        x = layoutBadge(layoutCaptionSeparator(x, rect), rect);
        // layoutBadge() turns collapsing on for a badge that it shows, so this has to come after
        // it.
        setCollapsable(m_items.badge, false);
        // The reminder belongs beside the account entry; where that gives up its room, it has no place of its own.
        hideOutsideItsShow(m_items.remind);
    }
    layoutTabBar(x, area.left(), rect);

    if (m_items.shadowLine) {
        // Spans the whole width, so it needs no mirroring. With a row from 0 to 39 and a height of
        // 5 it starts at 39 + 1 - 5 = 35 and ends on the last pixel row.
        const int height = m_items.shadowLine->sizeHint().height();
        m_items.shadowLine->setGeometry(0, rect.bottom() + 1 - height, bar->width(), height);
    }
    // A page change shows the caption separator without regard to this setting, so each layout
    // takes the separators away again.
    if (!zrt::zcmc::enable("Account")) {
        setShown(m_items.captionSeparator, false);
        setShown(m_items.accountSeparator, false);
    }
}

void ZDrovHeaderBarLayout::place(QWidget *widget, const QRect &rect) const
{
    widget->setGeometry(ZRTLHelper::toVisualRect(rect, parentWidget()->rect()));
}

int ZDrovHeaderBarLayout::placeCentered(QWidget *widget, int x, const QSize &size, const QRect &row) const
{
    // The width comes off first, as x is where the widget ends. With x at 500, a widget of 100 by
    // 24 in a row 40 high goes to (400, 8), and 400 is returned.
    x -= size.width();
    place(widget, {QPoint(x, (row.height() - size.height()) / 2), size});
    return x;
}

int ZDrovHeaderBarLayout::placeSeparator(QWidget *separator, int x, const QRect &row) const
{
    // Keeps the separator's current size instead of asking for a hint.
    x -= separator->width();
    place(separator, {QPoint(x, (row.bottom() - separator->height()) / 2), separator->size()});
    return x;
}

int ZDrovHeaderBarLayout::layoutUpgradeButton(int x, const QRect &row) const
{
    QWidget *button = m_items.upgradeButton;
    if (!isShown(button))
        return x;
    QSize size = button->sizeHint();
    // Keeps a button that is already wider than its hint from shrinking.
    if (zrt::zcmc::support("HeaderBarModifyUpgradeLeft"))
        size.setWidth(qMax(size.width(), button->width()));

    // The two separators never show together, so they share their place.
    x -= hairGap();
    if (m_items.upgradeSeparator)
        placeSeparator(m_items.upgradeSeparator, x, row);
    // Only this separator moves x, so the shared place is paid for once. At a scale of 1 with x at
    // 879, a separator of 1 goes to 876 and a button of 60 to 876 - 2 - 8 - 60 = 806; the next
    // item ends at 798.
    if (m_items.singleLineUpgradeSeparator)
        x = placeSeparator(m_items.singleLineUpgradeSeparator, x, row);
    x -= hairGap() + wideGap() + size.width();
    place(button, {QPoint(x, (row.bottom() - size.height()) / 2 + 1), size});
    return x - wideGap();
}

int ZDrovHeaderBarLayout::layoutCaptionSeparator(int x, const QRect &row) const
{
    return isShown(m_items.captionSeparator) ? placeSeparator(m_items.captionSeparator, x - hairGap(), row) : x;
}

QSize ZDrovHeaderBarLayout::fitAvatar(int room) const
{
    ZDrovHeaderAvatar *avatar = m_items.avatar;
    const QSize hint = avatar->sizeHint();
    // A hidden name needs more room to come back than a visible one needs to stay, which keeps it
    // from flipping at one width. With a hint of 100 by 30 a visible name goes at a room of 100 or
    // less, and a hidden one returns only above 2 * 100 - 30 = 170.
    const bool nameFits = room > (avatar->isUserNameVisible() ? hint.width() : 2 * hint.width() - hint.height());
    avatar->setUserNameVisible(nameFits);
    const bool square = (avatar->isLogin() && !nameFits) || isShown(m_items.tempLogin);
    return {square ? hint.height() : hint.width(), hint.height()};
}

int ZDrovHeaderBarLayout::layoutAccountArea(int x, int left, const QRect &row) const
{
    const bool avatarShown = isShown(m_items.avatar);
    const int tabsWidth = m_items.tabBar ? m_items.tabBar->sizeHint().width() : 0;
    // The tabs' preferred width is set aside first, and the name gets its chance in the rest. With
    // x at 879, left at 0 and tabs of 600 the room is 280. It is measured before the items below
    // take their share.
    const QSize avatarSize = avatarShown ? fitAvatar(x - left + 1 - tabsWidth) : QSize();

    x = layoutCaptionSeparator(x, row) - wideGap();
    if (isShown(m_items.tempLogin)) {
        // The full text has to be back before the hint is read, or the width would be that of the
        // short text.
        m_items.tempLogin->setShortText(false);
        const QSize size = m_items.tempLogin->sizeHint() - QSize(0, narrowGap());
        x = placeCentered(m_items.tempLogin, x - hairGap(), size, row) - narrowGap();
    }
    if (m_items.remind && m_items.remind->isShowable() && !isCollapsed(m_items.remind)) {
        x = placeCentered(m_items.remind, x, m_items.remind->sizeHint(), row) - wideGap();
        // Shown after it is placed, so it doesn't appear at its former position first.
        setInUse(m_items.remind, true);
    }
    // Without an avatar a narrow gap is given back from the space left before it.
    x = avatarShown ? placeCentered(m_items.avatar, x, avatarSize, row) : x + narrowGap();
    x = layoutBadge(x, row);
    if (isShown(m_items.accountSeparator))
        x = placeSeparator(m_items.accountSeparator, x - wideGap(), row);
    return x;
}

int ZDrovHeaderBarLayout::layoutBadge(int x, const QRect &row) const
{
    ZDrovMemberBadgeWidget *badge = m_items.badge;
    // The badge itself knows where it shows; without an avatar the header has no account area for it.
    const bool shown = badge && badge->isBadgeVisible() && m_items.avatar && !isCollapsed(badge);
    // Set on every layout, so a badge that has collapsed disappears together with its separator,
    // and x goes back unchanged for the next item.
    setShown(badge, shown);
    setShown(m_items.badgeSeparator, shown);
    if (!shown)
        return x;
    setCollapsable(badge, true);
    x = placeCentered(badge, x - wideGap(), badge->sizeHint(), row);
    if (m_items.badgeSeparator)
        x = placeCentered(m_items.badgeSeparator, x - wideGap(), m_items.badgeSeparator->size(), row);
    return x;
}

void ZDrovHeaderBarLayout::layoutTabBar(int x, int left, const QRect &row) const
{
    QWidget *tabBar = m_items.tabBar;
    if (!tabBar)
        return;
    const QString themeClass = parentWidget()->metaObject()->className();
    // The default of -1 makes up for bottom() being the last pixel row inside. With a bottom of 39
    // and tabs 32 high, y is 39 + 1 - 32 = 8 and the tabs end on row 39.
    const int bottomSpace = ZDrawHelper::getHintFromTheme(themeClass, "TabBarBottomSpace", -1);
    const auto margin = [&](const QString &property, int defaultValue) {
        return ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(themeClass, property, defaultValue));
    };
    const QStyleOption option;
    const int start =
        margin(ZDrawHelper::Prop_MarginLeft, 3)
        + ZDrovStyle::pixelMetric(parentWidget()->style(), ZDrovStyle::PM_DrovTabOuterRadius, &option, tabBar);
    // Becomes 0 once the other items have used up the row, as the difference could turn negative.
    const int width = qMax(0, x - left - start - margin(ZDrawHelper::Prop_MarginRight, 2));
    const int height = tabBar->sizeHint().height();
    place(tabBar, {start, row.bottom() - bottomSpace - height, width, height});
}

void ZDrovHeaderBarLayout::updateUpgradeSeparators(bool buttonVisible, bool singleLine)
{
    setShown(m_items.upgradeSeparator, buttonVisible && !singleLine);
    setShown(m_items.singleLineUpgradeSeparator, buttonVisible && singleLine);
}

void ZDrovHeaderBarLayout::on_centralArea_pageChanged(ZDrovPage *page)
{
    if (!page)
        return;
    const ZDrovPluginWidget::WidgetType type = page->type();
    const bool startPage = type == ZDrovPluginWidget::pageStartPage;
    // The reminder and the badge learn the page first, so that what they are asked below and in
    // the next layout is answered for the new page.
    if (m_items.remind)
        m_items.remind->setPageType(type);
    if (m_items.badge)
        m_items.badge->setAtStartPage(startPage);

    if (startPage || type == ZDrovPluginWidget::pageUserCenter) {
        applyTempLoginStatus();
        setInUse(m_items.remind, false);
        setCollapsable(m_items.badge, false);
    } else {
        setShown(m_items.tempLogin, m_tempLoginStatus);
        // The layout shows a reminder that has something to show where it places it, beside the account entry; shown
        // here, it would stand at the header's corner where there is no account entry.
        const bool showable = m_items.remind && m_items.remind->isShowable();
        setCollapsable(m_items.remind, showable);
        if (!showable)
            setShown(m_items.remind, false);
        // The layout requested here is what brings a showable reminder onto the screen.
        invalidate();
        if (m_tempLoginStatus && m_items.avatar && m_items.avatar->isLogin()) {
            m_items.avatar->setUserNameVisible(false);
            relayoutParents();
        }
    }
    // Has the last word over applyTempLoginStatus() above: on the user center page the
    // cross-terminal hint decides, and the temporary login counts on the start page only.
    if (m_items.accountSeparator)
        m_items.accountSeparator->setVisible(startPage ? m_tempLoginStatus : hasCrossTerminalHint());
    setShown(m_items.captionSeparator, true);
    if (m_items.upgradeButton)
        updateUpgradeSeparators(m_items.upgradeButton->isVisible(), m_singleLine);
}

void ZDrovHeaderBarLayout::applyTempLoginStatus()
{
    // Without the login widget the account separator is left as it is, too.
    if (!m_items.tempLogin)
        return;
    setInUse(m_items.tempLogin, m_tempLoginStatus);
    setShown(m_items.accountSeparator, m_tempLoginStatus);
}

void ZDrovHeaderBarLayout::onUserInfoChanged()
{
    ZLumoIpcLoginCache login;
    if (cloudService())
        cloudService()->getUserLoginInfo(&login);
    // Leaves the flag alone when nobody is logged in; onLoginStatusChanged() is what clears it
    // after a logout.
    if (!login.isLogined)
        return;
    m_tempLoginStatus =
        login.loginMode == ZLumoIpcLoginCache::TemporaryLogin && zrt::zcmc::support("DrovHeaderTempLoginStatus");
    applyTempLoginStatus();
}

void ZDrovHeaderBarLayout::onLoginStatusChanged()
{
    if (cloudService() && cloudService()->isLogined()) {
        onUserInfoChanged();
    } else {
        m_tempLoginStatus = false;
        applyTempLoginStatus();
    }
}
