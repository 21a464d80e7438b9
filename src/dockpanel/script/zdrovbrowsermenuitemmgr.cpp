#include "zdrovbrowsermenuitemmgr.h"

#include "zdrovbrowsermenufiller.h"

IZDrovBrowserMenuFiller *ZDrovBrowserMenuItemMgr::createMenuFiller(ZDrovSubPage *subPage)
{
    auto *filler = new ZDrovBrowserMenuFiller(subPage);
    registerMenuFiller(filler);
    for (auto item = m_items.cbegin(); item != m_items.cend(); ++item)
        filler->addMenuItemData(QJsonObject{{item.key(), item->description}}, item->triggered, item->build);
    return filler;
}

void ZDrovBrowserMenuItemMgr::addMenuItemData(const QJsonObject &items, const BrowserMenuTriggered &triggered,
                                              const BrowserMenuBuild &build)
{
    for (auto item = items.begin(); item != items.end(); ++item)
        m_items.insert(item.key(), {item.value(), triggered, build});
    for (const QPointer<IZDrovBrowserMenuFiller> &filler : qAsConst(m_fillers))
        if (filler)
            filler->addMenuItemData(items, triggered, build);
}

void ZDrovBrowserMenuItemMgr::registerMenuFiller(const QPointer<IZDrovBrowserMenuFiller> &filler)
{
    if (!filler)
        return;
    m_fillers.insert(m_nextFillerId, filler);
    filler->setId(m_nextFillerId);
    ++m_nextFillerId;
}

QVariantMap ZDrovBrowserMenuItemMgr::pageDataOfSubPage(const ZDrovSubPage *subPage) const
{
    for (const QPointer<IZDrovBrowserMenuFiller> &filler : m_fillers)
        if (filler && filler->subPage() == subPage)
            return filler->pageData();
    return {};
}
