/*
 * Tells a tab's stages of destruction apart: a cleared QPointer means Destroyed, a failed cast on
 * a live one NoLongerTab.
 */
#include "tabtable.h"

#include "tabs/tab/zdrovtab.h"

TabTable::State TabTable::state(const QObject *object) const
{
    const auto entry = m_tabs.constFind(object);
    if (entry == m_tabs.cend())
        return Unknown;
    if (entry->isNull())
        return Destroyed;
    return liveTab(object) ? LiveTab : NoLongerTab;
}

ZDrovTab *TabTable::liveTab(const QObject *object) const
{
    return qobject_cast<ZDrovTab *>(m_tabs.value(object));
}
