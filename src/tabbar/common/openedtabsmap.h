#pragma once

#include <QHash>
#include <QList>

class ZDrovTab;

/// For an opener tab, the tabs that were opened from it. The tabs are only compared, never used.
class OpenedTabsMap
{
public:
    /// What takes over from a tab that leaves. With neither, the bar makes its own choice.
    struct Successors
    {
        QList<ZDrovTab *> siblings;
        /// Set when the tab was its opener's last child.
        ZDrovTab *opener = nullptr;
    };

    /// As an opener or as a child.
    bool contains(ZDrovTab *tab) const { return isOpener(tab) || openerOf(tab); }
    bool isOpener(ZDrovTab *tab) const { return m_children.contains(tab); }
    QList<ZDrovTab *> childrenOf(ZDrovTab *opener) const { return m_children.value(opener); }

    void add(ZDrovTab *opener, ZDrovTab *child);
    /// The tab's own opener adopts its children.
    Successors remove(ZDrovTab *tab);
    void clear() { m_children.clear(); }

private:
    ZDrovTab *openerOf(ZDrovTab *tab) const;

    QHash<ZDrovTab *, QList<ZDrovTab *>> m_children;
};
