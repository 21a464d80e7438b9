/*
 * Computes the width a tab view asks for, moving it between two bounds by a factor from outside,
 * and joins its layout to the keyboard focus chain.
 */
#include "zdrovtabsview.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/input/ztabfocuschain.h"

void ZDrovTabsView::setExtentBounds(int minimumExtent, int maximumExtent)
{
    m_minimumExtent = minimumExtent;
    m_maximumExtent = maximumExtent;
}

void ZDrovTabsView::registerFocusLayout(QLayout *layout)
{
    ZTabFocusChain *chain = ZTabFocusChain::of(this);
    if (!chain && dozovov::isAccessibilityKeyboardEnabled())
        chain = new ZTabFocusChain(this);
    if (chain)
        chain->setContainerLayoutCollectMode(true, layout);
}

QSize ZDrovTabsView::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    const int target = qMin(size.width(), m_maximumExtent);
    if (m_minimumExtent < 1 || target <= m_minimumExtent || (m_holdsSize && m_holdsSize()))
        return size;

    const double factor = m_extentFactor ? m_extentFactor() : 1.0;
    // With a lower bound of 100, a target of 400 and a factor of 0.5 the width is 300 * 0.5 + 100
    // = 250.
    size.setWidth(int((target - m_minimumExtent) * factor + m_minimumExtent));
    return size;
}
