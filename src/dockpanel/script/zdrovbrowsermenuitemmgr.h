#pragma once

#include "idrovbrowsermenuitemmgr.h"

#include <QObject>

/// The registry of the document-service items that web pages offer, and of the fillers of the tabs' menus.
class ZDrovBrowserMenuItemMgr : public QObject, public IDrovBrowserMenuItemMgr
{
    Q_OBJECT

public:
    using QObject::QObject;

    IZDrovBrowserMenuFiller *createMenuFiller(ZDrovSubPage *subPage) override;
    void addMenuItemData(const QJsonObject &items, const BrowserMenuTriggered &triggered,
                         const BrowserMenuBuild &build) override;
    QMap<int, QPointer<IZDrovBrowserMenuFiller>> menuFillers() const override { return m_fillers; }
    void registerMenuFiller(const QPointer<IZDrovBrowserMenuFiller> &filler) override;
    void unregisterMenuFiller(int id) override { m_fillers.remove(id); }
    QMap<QString, BrowserMenuItem> menuItemData() const override { return m_items; }
    QVariantMap pageDataOfSubPage(const ZDrovSubPage *subPage) const override;

private:
    int m_nextFillerId = 0;
    QMap<int, QPointer<IZDrovBrowserMenuFiller>> m_fillers;
    QMap<QString, BrowserMenuItem> m_items;
};
