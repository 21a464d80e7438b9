#pragma once

#include "zdrovexport.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QVariantMap>

#include <functional>

class IZDrovBrowserMenuFiller;
class QMenu;
class ZDrovSubPage;
class ZDrovTab;

/// Runs when the user picks the item: the tab, the item's key and its description.
using BrowserMenuTriggered = std::function<void(ZDrovTab *tab, const QString &key, const QJsonValue &description)>;
/// Runs as the menu is built or refreshed and answers the description to use.
using BrowserMenuBuild = std::function<QJsonObject(IZDrovBrowserMenuFiller *filler, const QJsonObject &description)>;

/// One document-service item: its description and its two callbacks, either of which may be empty.
struct BrowserMenuItem
{
    QJsonValue description;
    BrowserMenuTriggered triggered;
    BrowserMenuBuild build;
};

/// Turns the document-service items of one web tab into actions of its menu, and runs their callbacks.
class ZDROV_EXPORT IZDrovBrowserMenuFiller : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QJsonObject menuItemsJson() const = 0;
    virtual void setPageData(const QVariantMap &data) = 0;
    virtual QVariantMap pageData() const = 0;
    /// False, leaving the menu as it is, without items or menu.
    virtual bool fillMenu(QMenu *menu, const QString &text) = 0;
    virtual void addMenuItemData(const QJsonObject &items, const BrowserMenuTriggered &triggered,
                                 const BrowserMenuBuild &build) = 0;
    virtual void addMenuItem(int service, bool isEnable, bool isNeedActive, const BrowserMenuTriggered &triggered,
                             const BrowserMenuBuild &build) = 0;
    virtual void setId(int id) = 0;
    virtual ZDrovSubPage *subPage() const = 0;
    virtual void triggerMenuItem(int service, const QVariantMap &params, ZDrovTab *tab) = 0;
};
