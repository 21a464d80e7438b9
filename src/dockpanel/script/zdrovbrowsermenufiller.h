#pragma once

#include "izdrovbrowsermenufiller.h"

#include <QMap>
#include <QPointer>

class ZDrovTabMenu;

/// The filler of one web tab's menu, a child of its sub page.
class ZDrovBrowserMenuFiller : public IZDrovBrowserMenuFiller
{
    Q_OBJECT

public:
    explicit ZDrovBrowserMenuFiller(ZDrovSubPage *subPage);
    ~ZDrovBrowserMenuFiller() override;

    QJsonObject menuItemsJson() const override;
    void setPageData(const QVariantMap &data) override { m_pageData = data; }
    QVariantMap pageData() const override { return m_pageData; }
    bool fillMenu(QMenu *menu, const QString &text) override;
    void addMenuItemData(const QJsonObject &items, const BrowserMenuTriggered &triggered,
                         const BrowserMenuBuild &build) override;
    void addMenuItem(int service, bool isEnable, bool isNeedActive, const BrowserMenuTriggered &triggered,
                     const BrowserMenuBuild &build) override;
    void setId(int id) override { m_id = id; }
    ZDrovSubPage *subPage() const override;
    void triggerMenuItem(int service, const QVariantMap &params, ZDrovTab *tab) override;

    /// "DS_Save" and so on; empty for a value that is no service.
    static QString serviceKey(int service);

public slots:
    void onDocServiceActionTriggered(int service, const QVariantMap &params, ZDrovTab *tab);
    void onTabPaneDataChanged();

private:
    void buildMenu(bool adding, const QString &text);
    bool isPageRestricted() const;

    int m_id = -1;
    QVariantMap m_pageData;
    QMap<QString, BrowserMenuItem> m_items;
    QPointer<ZDrovTabMenu> m_menu;
};
