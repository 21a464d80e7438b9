// The tree of layouts:
//
//   mainLayout:  tabsLayout | new-tab button | stretching spacer | commercialLayout
//   tabsLayout:  fixedTabsView (fixedTabsLayout) | flexibleTabsArea (flexibleTabsView (flexibleTabsLayout))
//
// The private part lives inside its bar and goes before the bar's children, so an ensure step never finds the bar
// gone or half torn down, and has nothing to check for it.

#include "tabbar/core/zdrovtabbar2024_p.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/widgets/zseparatorline.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/tabbarutil.h"
#include "zdrovscrollarea.h"
#include "zdrovtabslayout.h"
#include "zdrovtabsview.h"

namespace {

using Private = ZDrovTabBar2024Private;

constexpr int FixedTabsStretch = 2;
constexpr int CommercialSpacing = 8;
constexpr QMargins SeparatorMargins(5, 0, 5, 0);

// A parent widget takes the layout as its own; without one, the caller nests it into another
// layout. Direction and alignment are read from the bar once, at creation.
template <class Layout = QBoxLayout>
Layout *createBoxLayout(const Private *d, QWidget *parent = nullptr)
{
    auto *layout = new Layout(d->isHorizontal() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, parent);
    ZDrawHelper::resetLayout(layout);
    layout->setAlignment(d->layoutAlignment());
    return layout;
}

ZDrovTabsLayout *createTabsLayout(Private *d, ZDrovTabsView *view, Private::CurrentLayout area)
{
    auto *layout = createBoxLayout<ZDrovTabsLayout>(d, view);
    // Slim tabs reach above their place, and the toolkit would cut them down to fit into the view.
    layout->setContentsMargins(0, ZDrovStyle::marginsMetric(view->style(), ZDrovStyle::MM_DrovTabBackground).top(), 0,
                               0);
    view->registerFocusLayout(layout);
    // The begin signal sets the flag and onLayoutMoveAnimationFinished clears it. With d as the
    // context object both connections end when it is destroyed, so the lambdas may hold plain
    // pointers. The captured area tells the shared handler which layout moved.
    QObject::connect(layout, &ZDrovBoxLayout::moveAnimationBegin, d,
                     [d] { d->runningAnimations |= Private::MoveAnimation; });
    QObject::connect(layout, &ZDrovBoxLayout::moveAnimationFinished, d,
                     [d, area](int from, int to) { d->onLayoutMoveAnimationFinished(area, from, to); });
    return layout;
}

/// While the tabs grow back only the flexible view follows the morph; the fixed one stays as it is.
ZDrovTabsView *createTabsView(const QPointer<Private> &d, QWidget *parent, Private::CurrentLayout area)
{
    auto *view = new ZDrovTabsView(parent);
    // The view can outlive the private part, which goes before the bar's children. Both functions
    // therefore hold a guarded pointer and have an answer for a null one: no hold, and a factor of
    // 1.0.
    view->setHoldSizeFunction([d] { return d && d->tabWidthsHold.isHeld(); });
    view->setExtentFactorFunction([d, area] {
        // Outside the delayed resize the factor is 1.0. During it a morph value of 0.4 gives 0.4
        // for the flexible view and 0.0 for the fixed one.
        if (!d || !(d->runningAnimations & Private::DelayResizingAnimation))
            return 1.0;
        return area == Private::FlexibleLayout ? d->morphValue(Private::DelayResizingMorphName) : 0.0;
    });
    return view;
}

void setUpViewport(QScrollArea *area)
{
    QWidget *viewport = area->viewport();
    viewport->setBackgroundRole(QPalette::Base);
    QPalette palette = viewport->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    viewport->setPalette(palette);
    // A view that has no layout yet may hint at -1, which Qt rejects as a minimum height, hence
    // the floor of 0.
    viewport->setMinimumHeight(qMax(area->sizeHint().height(), 0));

    ZLiteGestureSupport::grabGesture(viewport, ZxGesture::Scroll);
    ZLiteGestureSupport::setGestureAttribute(viewport, ZLiteGestureSupport::ScrollsHorizontally);
    ZLiteGestureSupport::setGestureAttribute(viewport, ZLiteGestureSupport::ScrollsVertically);
}

} // namespace

Qt::Alignment ZDrovTabBar2024Private::layoutAlignment() const
{
    return isHorizontal() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignTop | Qt::AlignHCenter;
}

// Asking for one area builds the whole row if it is missing, so this is no plain getter: it can
// create widgets and change the layout tree. The ensure steps for the layouts return early once
// their part exists. Values without a layout, such as NoLayout, give null.
QBoxLayout *ZDrovTabBar2024Private::subLayout(CurrentLayout layout)
{
    ensureFixedTabsLayout();
    ensureNewTabButton();
    ensureFlexibleTabsLayout();
    ensureCommercialLayout();

    switch (layout) {
    case FixedLayout:
        return fixedTabsLayout;
    case FlexibleLayout:
        return flexibleTabsLayout;
    case CommercialLayout:
        return commercialLayout;
    default:
        return nullptr;
    }
}

void ZDrovTabBar2024Private::ensureMainLayout()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureMainLayout");
    // With the bar as parent, this becomes the bar's top-level layout; the others hang below it.
    if (!mainLayout)
        mainLayout = createBoxLayout(this, q);
}

void ZDrovTabBar2024Private::ensureTabsLayout()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabsLayout");
    if (tabsLayout)
        return;
    ensureMainLayout();
    tabsLayout = createBoxLayout(this);
    // Index 0 puts the tabs in front even when the commercial area was added to the row before
    // them.
    mainLayout->insertLayout(0, tabsLayout);
}

void ZDrovTabBar2024Private::ensureFixedTabsLayout()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureFixedTabsLayout");
    if (fixedTabsLayout)
        return;
    ensureTabsLayout();
    fixedTabsView = createTabsView(this, q, FixedLayout);
    fixedTabsView->setObjectName("__zdrov_tabbar_fixed_tabs_view__");
    fixedTabsLayout = createTabsLayout(this, fixedTabsView, FixedLayout);
    // The fixed view goes to the front and the flexible area is appended, so the two may be
    // created in either order.
    tabsLayout->insertWidget(0, fixedTabsView, FixedTabsStretch);
}

void ZDrovTabBar2024Private::ensureFlexibleTabsArea()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureFlexibleTabsArea");
    if (flexibleTabsArea)
        return;
    ensureTabsLayout();

    flexibleTabsArea = new ZDrovScrollArea(q, isHorizontal());
    flexibleTabsArea->setFocusPolicy(Qt::NoFocus);
    flexibleTabsArea->installEventFilter(q);
    flexibleTabsArea->setFrameShape(QFrame::NoFrame);
    // The area sizes the view itself, so the view fills the viewport when its content is smaller.
    flexibleTabsArea->setWidgetResizable(true);
    flexibleTabsArea->setMouseTracking(true);
    flexibleTabsArea->setAlignment(layoutAlignment());
    // The bars are never shown but still hold range and value, and ZDrovScrollArea scrolls through
    // them.
    flexibleTabsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flexibleTabsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stays hidden until updateScrollAreaVisibility finds an item in flexibleTabsLayout.
    flexibleTabsArea->hide();

    flexibleTabsView = createTabsView(this, flexibleTabsArea, FlexibleLayout);
    flexibleTabsArea->setWidget(flexibleTabsView);
    flexibleTabsView->setMouseTracking(true);
    flexibleTabsView->setContentsMargins({});
    flexibleTabsView->setObjectName("__zdrov_tabbar_flexible_tabs_view__");

    // Needs the view in place, since the viewport's minimum height comes from the area's size
    // hint, which asks the view.
    setUpViewport(flexibleTabsArea);
    tabsLayout->insertWidget(-1, flexibleTabsArea, 0, layoutAlignment());
}

void ZDrovTabBar2024Private::ensureFlexibleTabsLayout()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureFlexibleTabsLayout");
    if (flexibleTabsLayout)
        return;
    ensureFlexibleTabsArea();
    if (flexibleTabsView)
        flexibleTabsLayout = createTabsLayout(this, flexibleTabsView, FlexibleLayout);
}

void ZDrovTabBar2024Private::ensureFixedLayoutSeparator()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureFixedLayoutSeparator");
    if (fixedLayoutSeparator)
        return;
    ensureFixedTabsLayout();

    fixedLayoutSeparator = new ZSeparatorLine(q, Qt::Vertical);
    const int length = ZDrovStyle::pixelMetric(q->style(), ZDrovStyle::PM_DrovTabBarSeparatorWidth);
    if (isHorizontal())
        fixedLayoutSeparator->setFixedHeight(length);
    else
        fixedLayoutSeparator->setFixedWidth(length);
    fixedLayoutSeparator->setMargin(ZLiteStyle::dpiScaledMargins(SeparatorMargins));
    fixedLayoutSeparator->setProperty(ZDrawHelper::ObjectThemeClassName, "ZLiteMenuItem");
    fixedLayoutSeparator->hide();

    // The separator goes in front of the first widget that nonTabWidgets holds: with two tabs and
    // then a button the index is 2. With no such widget the loop ends at count(), which appends.
    int index = 0;
    while (index < fixedTabsLayout->count() && !nonTabWidgets.contains(fixedTabsLayout->itemAt(index)->widget()))
        ++index;
    // The qualified call passes by ZDrovBoxLayout::insertWidget, so the separator gets Qt's own
    // layout item and not one from createWidgetItem.
    fixedTabsLayout->QBoxLayout::insertWidget(index, fixedLayoutSeparator);
}

void ZDrovTabBar2024Private::ensureCommercialLayout()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureCommercialLayout");
    if (commercialLayout)
        return;
    ensureMainLayout();
    commercialLayout = createBoxLayout(this);
    commercialLayout->setSpacing(ZLiteStyle::scaled(CommercialSpacing));
    mainLayout->addLayout(commercialLayout);
}
