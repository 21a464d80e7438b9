/*
 * Paints the header bar's shadow and leaves out the current tab's column. Each paint asks the tab
 * bar for its current tab again, so no position is stored. Theme hints switch the shadow and the
 * gap on or off and set their sizes.
 */
#include "zdrovheaderbarshadowlinewidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "pages/model/zdrovsubpage.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"

#include <QPainter>

namespace {

int hint(const QString &property, int defaultValue)
{
    return ZDrawHelper::getHintFromTheme(ZDrovHeaderBarShadowLineWidget::staticMetaObject.className(), property,
                                         defaultValue);
}

} // namespace

ZDrovHeaderBarShadowLineWidget::ZDrovHeaderBarShadowLineWidget(QWidget *parent, ZDrovTabBar *tabBar)
    : QWidget(parent)
    , m_tabBar(tabBar)
{
    // Lets clicks through to whatever lies beneath the shadow.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect ZDrovHeaderBarShadowLineWidget::currentTabGap() const
{
    const ZDrovTab *tab = m_tabBar ? m_tabBar->currentTab() : nullptr;
    // mapTo() below requires the tab to be inside this widget's parent.
    if (!tab || !parentWidget()->isAncestorOf(tab) || hint("IsClipCurrentTab", 1) != 1)
        return {};
    const bool startTab = tab->subPage() && tab->subPage()->pageType() == ZDrovPluginWidget::pageStartPage;
    const auto key = startTab && window()->isMaximized() ? ZDrovStyle::MM_DrovTabBackgroundMaximized
                                                         : ZDrovStyle::MM_DrovTabBackground;
    const QMargins margins = ZDrovStyle::marginsMetric(style(), key, nullptr, tab);
    const int extra = hint(ZDrawHelper::Prop_Shadow + "_ClipExWidth", 2);
    const QRect column(tab->mapTo(parentWidget(), QPoint()).x(), 0, tab->width(), height());
    // A tab at 100, 200 wide, with side margins of 8 and an extra of 2 gives a gap from 106, 188
    // wide.
    return column.adjusted(margins.left() - extra, 0, extra - margins.right(), 0);
}

void ZDrovHeaderBarShadowLineWidget::paintEvent(QPaintEvent *)
{
    if (hint(ZDrawHelper::Prop_Shadow, 1) != 1)
        return;
    QStyleOption option;
    option.initFrom(this);
    option.rect.setTop(height() - hint(ZDrawHelper::Prop_Shadow + "_Height", height()));
    QPainter painter(this);
    // An empty gap takes nothing away, so the shadow is then painted whole.
    painter.setClipRegion(QRegion(rect()) - currentTabGap());
    style()->drawControl(ZDrovStyle::CE_DrovHeaderBarShadowLine, &option, &painter, this);
}
