/*
 * Keeps each opener's list of children up to date as tabs come and go. There is no reverse index,
 * so finding a tab's opener searches the lists.
 */
#include "openedtabsmap.h"

void OpenedTabsMap::add(ZDrovTab *opener, ZDrovTab *child)
{
    QList<ZDrovTab *> &children = m_children[opener];
    if (!children.contains(child))
        children.append(child);
}

OpenedTabsMap::Successors OpenedTabsMap::remove(ZDrovTab *tab)
{
    // Has to be read before take() erases the entry.
    const bool wasOpener = isOpener(tab);
    QList<ZDrovTab *> orphans = m_children.take(tab);
    orphans.removeAll(tab);

    ZDrovTab *opener = openerOf(tab);
    if (!opener)
        return {};
    QList<ZDrovTab *> &siblings = m_children[opener];
    siblings.removeAll(tab);
    siblings += orphans;
    // With A holding [B] and B holding [C], removing B returns [C]; removing C then empties A's
    // list and returns A.
    if (wasOpener || !siblings.isEmpty())
        return {siblings, nullptr};

    m_children.remove(opener);
    return {{}, opener};
}

ZDrovTab *OpenedTabsMap::openerOf(ZDrovTab *tab) const
{
    for (auto entry = m_children.cbegin(); entry != m_children.cend(); ++entry) {
        if (entry->contains(tab))
            return entry.key();
    }
    return nullptr;
}
