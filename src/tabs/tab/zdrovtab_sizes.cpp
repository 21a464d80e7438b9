/*
 * Works out how large a tab asks to be, and moves that size along while morphs run. sizeHint() and
 * minimumSizeHint() take the delegate's size, or a plain one without a delegate, fit it to the
 * running morphs, pass it through compressedSizeHint() and add the margins last.
 * updateForMorphing() calls updateGeometry(), which makes the layout ask for the hints again, so a
 * morph shows through them and not through a resize made here.
 */
#include "zdrovtab.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/theme/zrtlhelper.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "zdrovtab_p.h"
#include "zdrovtabdelegate.h"

#include <QtWidgets/private/qwidget_p.h>

namespace {

/// Of a tab without a delegate, at 100 %.
constexpr int PlainHeight = 31;
constexpr int MinimumSizeMorphMs = 400;

/// How the tab's bar treats the widths after tabs were closed under the pointer: first it holds them, then it lets them
/// grow back.
struct DelayedResizing
{
    bool holding = false;
    bool growing = false;
    double progress = 1.0;
};

DelayedResizing delayedResizingOf(const ZDrovTab *tab)
{
    // A sub tab bar has to be the direct parent, while the 2024 bar may be any ancestor.
    if (const auto *strip = qobject_cast<ZDrovSubTabBar *>(tab->parentWidget())) {
        const QString morph = ZDrovSubTabBar::tabDelayResizingProperty();
        return {strip->isDelayResizing(), strip->isMorphRunning(morph), strip->morphValue(morph)};
    }
    if (const ZDrovTabBar2024 *bar = tab::bar2024Of(tab)) {
        const auto morph = ZDrovTabBar2024::DelayResizingMorph;
        return {bar->isResizingDelayed(), bar->morphState(morph) == QAbstractAnimation::Running,
                bar->morphValue(morph)};
    }
    return {};
}

QSize fillingTheBar(const ZDrovTab *tab, const QSize &size)
{
    if (!tab::isRevisedFatDesign())
        return size;
    const int barHeight = ZDrovStyle::pixelMetric(tab->style(), ZDrovStyle::PM_DrovTabHeight, nullptr, tab);
    return {size.width(), qMax(size.height(), barHeight)};
}

} // namespace

ZDrovTabBar2024 *tab::bar2024Of(const QWidget *widget)
{
    for (QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *bar = qobject_cast<ZDrovTabBar2024 *>(ancestor))
            return bar;
    }
    return nullptr;
}

void ZDrovTab::initMargins()
{
    if (!ZDrovUtils::usingFatTabBar())
        m_extendMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground);

    // Layouts place the visible tab, and the margins reach past it.
    const QMargins visual = ZRTLHelper::toVisualMargins(m_extendMargins);
    // With a left margin of 8 the widget starts 8 pixels before its place in the layout, and the
    // equal contents margin brings the contents back to the edge of that place. Both calls need
    // the same mirrored values for this to come out even.
    QWidgetPrivate::get(this)->setLayoutItemMargins(-visual.left(), -visual.top(), -visual.right(), -visual.bottom());
    setContentsMargins(visual);
}

void ZDrovTab::setExtendMargins(const QMargins &margins)
{
    m_extendMargins = margins;
    setProperty("ex_margins_left", margins.left());
    setProperty("ex_margins_top", margins.top());
    setProperty("ex_margins_right", margins.right());
    setProperty("ex_margins_bottom", margins.bottom());
}

QSize ZDrovTab::sizeHint() const
{
    const DelayedResizing resizing = delayedResizingOf(this);
    // The present size already includes the margins, so it is returned before they would be added
    // again below.
    if (resizing.holding)
        return size();

    const bool bar2024 = ZDrovUtils::isTabBar2024Enabled();
    const bool growing = resizing.growing && ZDrovUtils::tabBarDelayResizingEnabled()
                         && !(bar2024 && pageType() == ZDrovPluginWidget::pageStartPage);
    const double show = isMorphRunning(tabShowAnimationProperty()) ? morphValue(tabShowAnimationProperty()) : 1.0;

    QSize hint = ZLiteStyle::dpiScaledSize(int(show * tab::ClassicWidth), PlainHeight);
    if (m_delegate) {
        hint = fillingTheBar(this, m_delegate->sizeHint(m_iconOnly ? QString() : m_text));
        if (!growing) {
            hint.setWidth(int(hint.width() * show));
        } else if (!bar2024) {
            const int narrow = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMinWidth);
            const int full = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabMaxWidth);
            // With a narrow width of 60, a full one of 200 and a progress of 0.5 this gives 60 +
            // 70 = 130.
            hint.setWidth(narrow + int((full - narrow) * resizing.progress));
        }
    }
    // The margins are added after the compression, so they keep their full size however narrow the
    // tab gets.
    return compressedSizeHint(hint, pageType(), style()).grownBy(m_extendMargins);
}

QSize ZDrovTab::minimumSizeHint() const
{
    const bool settled = ZDrovUtils::isTabBar2024Enabled() && !isMorphRunning(tabShowAnimationProperty());
    const double show = settled ? 1.0 : morphValue(tabShowAnimationProperty());

    QSize hint = ZLiteStyle::dpiScaledSize(qMax(0, int(show * tab::ClassicMinimumWidth)), PlainHeight);
    if (m_delegate) {
        hint = fillingTheBar(this, m_delegate->minimumSizeHint(m_iconOnly ? QString() : m_text));
        hint.setWidth(qMax(0, animatedMinimumWidth(hint.width(), show)));
    }
    return compressedSizeHint(hint, pageType(), style()).grownBy(m_extendMargins);
}

// Blends the old least width into the new one while the start tab's morph runs: from 40 to 80, a
// morph value of 0.25 gives 50. Other tabs, and a start tab at rest, get the width scaled by show.
int ZDrovTab::animatedMinimumWidth(int width, double show) const
{
    if (pageType() != ZDrovPluginWidget::pageStartPage)
        return int(width * show);

    // The start tab changes its least width with its logo, and glides to the new one.
    if (ZDrovUtils::isTabBar2024Enabled() && width != m_shownMinimumWidth) {
        // 0 means that no width was recorded yet; the first one is taken over without a glide.
        if (m_shownMinimumWidth == 0) {
            m_shownMinimumWidth = width;
        } else if (!isMorphRunning(tab::MinimumSizeMorph)) {
            // A const size query starts the morph, hence the cast. The callback records the width
            // that this glide was started for, so a width that changed meanwhile still differs and
            // can get its own glide on a later query.
            const QPointer<ZDrovTab> self = const_cast<ZDrovTab *>(this);
            const auto easing = m_shownMinimumWidth > width ? QEasingCurve::OutSine : QEasingCurve::InSine;
            self->runMorphForward(tab::MinimumSizeMorph, ZMorphOption(MinimumSizeMorphMs, easing, true, [self, width] {
                                      if (self)
                                          self->m_shownMinimumWidth = width;
                                  }));
        }
    }
    if (!isMorphRunning(tab::MinimumSizeMorph) || m_shownMinimumWidth <= 0)
        return int(width * show);
    return int((width - m_shownMinimumWidth) * morphValue(tab::MinimumSizeMorph) + m_shownMinimumWidth);
}

// Morphs

QString ZDrovTab::tabShowAnimationProperty()
{
    return QStringLiteral("tabShow");
}

// Sets the width of the tab that becomes current and of the one it replaces. For other tabs, or
// while no such morph runs, it returns false and leaves size alone. From a start of 100 towards
// the larger of 140 and 160, half way gives 130.
bool ZDrovTab::processActivatingAnimation(int minimumWidth, int startWidth, QSize &size) const
{
    const ZDrovTabBar2024 *bar = tab::bar2024Of(this);
    if (!bar || bar->morphState(ZDrovTabBar2024::ActivatingMorph) != QAbstractAnimation::Running
        || (bar->currentTab() != this && bar->previousCurrentTab() != this))
        return false;
    const double progress = bar->morphValue(ZDrovTabBar2024::ActivatingMorph);
    size.setWidth(int(progress * (qMax(size.width(), minimumWidth) - startWidth) + startWidth));
    return true;
}

void ZDrovTab::morphStartEvent(const QString &name, bool)
{
    ZPerfScope perf("ZDrovTab::morphStartEvent");
    if (name != tabShowAnimationProperty() && name != compressMorphName())
        return;
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    // The start tab keeps its content in sight unless the startup is in independent mode; missing
    // startup information counts as not independent.
    if (pageType() == ZDrovPluginWidget::pageStartPage && !(startup && startup->isIndependentMode()))
        return;
    ZPerfScope hidePerf("ZDrovTab::morphStartEvent::hideContent");
    hideContent();
}

void ZDrovTab::updateForMorphing(const QStringList &names)
{
    ZPerfScope perf("ZDrovTab::updateForMorphing");
    if (!names.contains(tabShowAnimationProperty()) && !names.contains(tab::MinimumSizeMorph)
        && !names.contains(compressMorphName()))
        return;
    ZPerfScope geometryPerf("ZDrovTab::updateForMorphing::updateGeometry");
    updateGeometry();
    emit tabAnimationValueChanged();
}

void ZDrovTab::morphEndEvent(const QString &name, bool)
{
    if (name == compressMorphName() || name == tab::MinimumSizeMorph)
        update();
    // The signal goes out whichever morph ended, even one that updateForMorphing() passes over.
    emit tabAnimationValueChanged();
}
