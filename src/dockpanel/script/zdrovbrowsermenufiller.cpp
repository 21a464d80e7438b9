#include "zdrovbrowsermenufiller.h"

#include "dozovov/core/zxloggerlite.h"
#include "idrovbrowsermenuitemmgr.h"
#include "pages/browser/modulesignals.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovbrowsermenumgrins.h"

#include <QAction>
#include <QJsonDocument>

namespace {

constexpr char LogTag[] = "zdrovane";
constexpr char VisibleKey[] = "isVisible";
constexpr char EnableKey[] = "isEnable";
constexpr char NeedActiveKey[] = "isNeedActive";
constexpr char OnBuildKey[] = "bOnBuildMenu";
// A page that restricts its document services answers true; no page of the shell does.
constexpr char RestrictionQuery[] = "isDocServiceRestricted()";

struct ServiceName
{
    ZDrovTabMenu::DocService service;
    const char *key;
};

// In the order in which the menu shows them.
constexpr ServiceName ServiceNames[] = {
    {ZDrovTabMenu::NoDocService, "DS_Invalid"},
    {ZDrovTabMenu::Save, "DS_Save"},
    {ZDrovTabMenu::SaveAs, "DS_SaveAs"},
    {ZDrovTabMenu::Rename, "DS_Rename"},
    {ZDrovTabMenu::RefreshPage, "DS_RefreshPage"},
    {ZDrovTabMenu::ShareFile, "DS_Share"},
    {ZDrovTabMenu::ViewAndEdit, "DS_ViewAndEdit"},
    {ZDrovTabMenu::SendFile, "DS_SendFile"},
    {ZDrovTabMenu::CopyLink, "DS_CopyLink"},
    {ZDrovTabMenu::SendToMyDevice, "DS_SendToMyDevice"},
    {ZDrovTabMenu::LocateLocation, "DS_LocateLocation"},
    {ZDrovTabMenu::HistoryVersion, "DS_HistoryVersion"},
    {ZDrovTabMenu::ShowInformation, "DS_ShowInformation"},
};

} // namespace

ZDrovBrowserMenuFiller::ZDrovBrowserMenuFiller(ZDrovSubPage *subPage)
    : IZDrovBrowserMenuFiller(subPage)
{
}

ZDrovBrowserMenuFiller::~ZDrovBrowserMenuFiller()
{
    if (IDrovBrowserMenuItemMgr *manager = ZDrovBrowserMenuMgrIns::instantce())
        manager->unregisterMenuFiller(m_id);
}

QString ZDrovBrowserMenuFiller::serviceKey(int service)
{
    for (const ServiceName &name : ServiceNames)
        if (name.service == service)
            return name.key;
    return {};
}

QJsonObject ZDrovBrowserMenuFiller::menuItemsJson() const
{
    QJsonObject items;
    for (auto item = m_items.cbegin(); item != m_items.cend(); ++item)
        items.insert(item.key(), item->description);
    return items;
}

ZDrovSubPage *ZDrovBrowserMenuFiller::subPage() const
{
    return qobject_cast<ZDrovSubPage *>(parent());
}

bool ZDrovBrowserMenuFiller::fillMenu(QMenu *menu, const QString &text)
{
    auto *tabMenu = qobject_cast<ZDrovTabMenu *>(menu);
    if (m_items.isEmpty() || !tabMenu)
        return false;
    m_menu = tabMenu;
    buildMenu(true, text);
    tabMenu->addSeparator();
    connect(tabMenu, &ZDrovTabMenu::docServiceActionTriggered, this,
            &ZDrovBrowserMenuFiller::onDocServiceActionTriggered, Qt::UniqueConnection);
    return true;
}

void ZDrovBrowserMenuFiller::addMenuItemData(const QJsonObject &items, const BrowserMenuTriggered &triggered,
                                             const BrowserMenuBuild &build)
{
    ZxLoggerLite::writeInfo(
        LogTag, QString("%1 %2").arg("ZDrovBrowserMenuFiller::addMenuItemData",
                                     QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact))));
    for (auto item = items.begin(); item != items.end(); ++item)
        m_items.insert(item.key(), {item.value(), triggered, build});
}

void ZDrovBrowserMenuFiller::addMenuItem(int service, bool isEnable, bool isNeedActive,
                                         const BrowserMenuTriggered &triggered, const BrowserMenuBuild &build)
{
    const QJsonObject description{{EnableKey, isEnable}, {NeedActiveKey, isNeedActive}};
    addMenuItemData(QJsonObject{{serviceKey(service), description}}, triggered, build);
}

void ZDrovBrowserMenuFiller::triggerMenuItem(int service, const QVariantMap &params, ZDrovTab *tab)
{
    if (tab)
        onDocServiceActionTriggered(service, params, tab);
}

void ZDrovBrowserMenuFiller::onDocServiceActionTriggered(int service, const QVariantMap &, ZDrovTab *tab)
{
    const QString key = serviceKey(service);
    const auto item = m_items.constFind(key);
    if (item != m_items.cend() && item->triggered)
        item->triggered(tab, key, item->description);
}

void ZDrovBrowserMenuFiller::onTabPaneDataChanged()
{
    buildMenu(false, QString());
}

bool ZDrovBrowserMenuFiller::isPageRestricted() const
{
    ZDrovSubPage *owner = subPage();
    ZDrovPage *page = owner ? owner->page() : nullptr;
    bool restricted = false;
    if (hasMethod(page, RestrictionQuery))
        QMetaObject::invokeMethod(page, "isDocServiceRestricted", Q_RETURN_ARG(bool, restricted));
    return restricted;
}

void ZDrovBrowserMenuFiller::buildMenu(bool adding, const QString &text)
{
    if (!m_menu)
        return;
    const bool restricted = isPageRestricted();
    for (const ServiceName &name : ServiceNames) {
        const auto item = m_items.constFind(name.key);
        if (item == m_items.cend())
            continue;
        QJsonObject description = item->description.toObject();
        if (item->build) {
            description.insert(OnBuildKey, adding);
            description = item->build(this, description);
        }
        if (restricted && name.service != ZDrovTabMenu::RefreshPage)
            description.insert(EnableKey, false);
        QAction *action = adding ? m_menu->addTabDocServiceAction(name.service, text, QString(), QIcon())
                                 : m_menu->tabDocServiceAction(name.service);
        if (!action)
            continue;
        action->setVisible(description.value(VisibleKey).toBool(true));
        action->setEnabled(description.value(EnableKey).toBool(true));
        m_menu->updateTabDocServiceAction(name.service, description);
    }
}
