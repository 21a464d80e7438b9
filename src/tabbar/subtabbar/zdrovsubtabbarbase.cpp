/*
 * Keeps a row of tabs whose order lives in the layout alone: an index here is the index of a
 * layout item, hidden ones included. The searches go through tabs(), which leaves out items that
 * are not tabs. The constructor also joins the two movements to the strip: the end of the layout's
 * slides is passed on as a signal, and the end of the picture's roll-back ends the drag.
 */
#include "zdrovsubtabbarbase.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/input/ztabfocuschain.h"
#include "style/metrics/zdrovstyle.h"
#include "tabbar/common/dragpicture.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovsubtabbarlayout.h"
#include "zdrovtabanim.h"

#include <QApplication>

ZDrovSubTabBarBase::ZDrovSubTabBarBase(QWidget *parent, Kind kind)
    : QWidget(parent)
    , m_layout(new ZDrovSubTabBarLayout(this))
    , m_kind(kind)
    , m_focusChain(new ZTabFocusChain(this, false))
    , m_rollBack(new ZDrovTabAnim(this))
{
    ZPerfScope perf("ZDrovSubTabBarBase::ZDrovSubTabBarBase");
    const QMargins margins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground);
    // The strip's minimum size follows the minimumSize() of the layout.
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_layout->setSpacing(ZDrovStyle::pixelMetric(QApplication::style(), ZDrovStyle::PM_DrovSubTabBarSpacing));
    m_layout->setContentsMargins(margins);
    setLayoutOverhang(this, margins);
    m_focusChain->setContainerLayoutCollectMode(true, m_layout);

    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    connect(m_layout, &ZDrovSubTabBarLayout::slideFinished, this, &ZDrovSubTabBarBase::slideFinished);
    connect(m_rollBack, &ZDrovTabAnim::finished, this, &ZDrovSubTabBarBase::onMovingTabRollBackFinished);
}

ZDrovSubTabBarBase::~ZDrovSubTabBarBase()
{
    // The tabs go after the drag's state does.
    disconnect(m_pressedTabWatch);
}

int ZDrovSubTabBarBase::count() const
{
    return m_layout->count();
}

QList<ZDrovTab *> ZDrovSubTabBarBase::tabs() const
{
    QList<ZDrovTab *> all;
    for (int index = 0; index < count(); ++index) {
        if (ZDrovTab *tab = tabAt(index))
            all.append(tab);
    }
    return all;
}

ZDrovTab *ZDrovSubTabBarBase::tabAt(int index) const
{
    QLayoutItem *item = m_layout->itemAt(index);
    return item ? qobject_cast<ZDrovTab *>(item->widget()) : nullptr;
}

int ZDrovSubTabBarBase::indexOf(QWidget *tab) const
{
    return m_layout->indexOf(tab);
}

ZDrovTab *ZDrovSubTabBarBase::findTab(const ZDrovSubPage *subPage) const
{
    for (ZDrovTab *tab : tabs()) {
        if (tab->subPage() == subPage)
            return tab;
    }
    return nullptr;
}

int ZDrovSubTabBarBase::visibleTabCount() const
{
    const QList<ZDrovTab *> all = tabs();
    return int(std::count_if(all.cbegin(), all.cend(), std::mem_fn(&QWidget::isVisible)));
}

int ZDrovSubTabBarBase::visibleIndexOf(QWidget *widget) const
{
    const QList<ZDrovTab *> all = tabs();
    const auto place = std::find(all.cbegin(), all.cend(), widget);
    // A null widget is never found in tabs(), so it returns here before isVisible() is called on
    // it.
    if (place == all.cend() || !widget->isVisible())
        return -1;
    // With a hidden tab followed by two visible ones, the last tab gets 1, not 2.
    return int(std::count_if(all.cbegin(), place, std::mem_fn(&QWidget::isVisible)));
}

bool ZDrovSubTabBarBase::moveTab(int from, int to)
{
    if (!m_layout->itemAt(from))
        return false;
    if (from != to) {
        // The item is out before insertItem() looks at the count, so the target is an index in the
        // shortened row. Of four tabs, moving 0 to 2 leaves three and puts the tab at 2; a target
        // of 9 or -1 appends it.
        m_layout->insertItem(to, m_layout->takeAt(from));
        m_layout->update();
    }
    return true;
}

void ZDrovSubTabBarBase::takeTab(ZDrovTab *tab)
{
    // The drag ends while the tab is still in the row, so it has its content back and
    // tabMoveFinished() is out before countChanged().
    if (tab == m_pressedTab)
        resetDragState();
    m_layout->removeWidget(tab);
    emit countChanged();
}

bool ZDrovSubTabBarBase::widenTab(ZDrovTab *tab, int extra)
{
    return m_layout->setWidening(tab, extra);
}

void ZDrovSubTabBarBase::updateLayout()
{
    if (isVisible())
        m_layout->update();
}
