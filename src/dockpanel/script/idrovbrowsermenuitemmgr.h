#pragma once

#include "izdrovbrowsermenufiller.h"

#include <QMap>
#include <QPointer>

/// The process-wide registry of the document-service items that web pages offer in their tab menus.
class IDrovBrowserMenuItemMgr
{
public:
    virtual ~IDrovBrowserMenuItemMgr() = default;

    /// A filler for the sub page, its child, that starts with every item added so far.
    virtual IZDrovBrowserMenuFiller *createMenuFiller(ZDrovSubPage *subPage) = 0;
    /// Keeps the items and hands them to every filler.
    virtual void addMenuItemData(const QJsonObject &items, const BrowserMenuTriggered &triggered,
                                 const BrowserMenuBuild &build) = 0;
    virtual QMap<int, QPointer<IZDrovBrowserMenuFiller>> menuFillers() const = 0;
    virtual void registerMenuFiller(const QPointer<IZDrovBrowserMenuFiller> &filler) = 0;
    virtual void unregisterMenuFiller(int id) = 0;
    virtual QMap<QString, BrowserMenuItem> menuItemData() const = 0;
    /// What the page of the sub page told of its document, such as its "fileName"; empty without a filler.
    virtual QVariantMap pageDataOfSubPage(const ZDrovSubPage *subPage) const = 0;
};
