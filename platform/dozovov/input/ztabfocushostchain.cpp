/*
 * Builds a window's chain from the widget tree at each call, so widgets stored with add() play no
 * part in it. The search stops at the first chain owner on each branch, which then stands for
 * whatever its chain lists.
 */
#include "ztabfocushostchain.h"

#include <QWidget>

#include <algorithm>

namespace {

void collectChainOwners(const QWidget *parent, QList<QWidget *> &owners)
{
    for (QWidget *child : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (ZTabFocusChain::of(child))
            owners.append(child);
        else
            collectChainOwners(child, owners);
    }
}

} // namespace

ZTabFocusHostChain::ZTabFocusHostChain(QWidget *window, bool cyclic, bool restrictTabToRegion)
    : ZTabFocusChain(window, cyclic)
    , m_restrictTabToRegion(restrictTabToRegion)
{
}

void ZTabFocusHostChain::setNavRegionTabRetrictionMode(bool on)
{
    m_restrictTabToRegion = on;
}

bool ZTabFocusHostChain::navRegionTabRetrictionMode() const
{
    return m_restrictTabToRegion;
}

QList<QWidget *> ZTabFocusHostChain::entries() const
{
    QList<QWidget *> owners;
    collectChainOwners(owner(), owners);
    // Positions are compared in the window's coordinates, as the owners may have different
    // parents. Owners at the same height keep their tree order: heights 40, 0, 40 give the second,
    // the first, the third.
    std::stable_sort(owners.begin(), owners.end(), [this](const QWidget *a, const QWidget *b) {
        return a->mapTo(owner(), QPoint()).y() < b->mapTo(owner(), QPoint()).y();
    });
    return owners;
}
