/*
 * Fills a tab menu's app sub-menu and handles a click in it. prepareMenu() fetches the record of
 * the format, and buildMenu() drops the items whose app is not found or whose entry is hidden,
 * then makes an action for each one left. The actions carry their item's data as properties, so
 * onActionTriggered() does not go back to the configuration. The format and page type that
 * prepareMenu() stores are used later by the click and the statistics, and so describe the menu
 * prepared last.
 */
#include "zappmenuitemdisplayhandler.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zskin.h"
#include "plugins/apps/zdrovapprunner.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "zrt/zentrycontrol.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace {

const QString LogTag = QStringLiteral("ZDrovanTabMenuAppMenuItem");
const QString IconKey = QStringLiteral("appcmd_tabcontextmenu_%1");
const QString RunOperation = QStringLiteral("ZAppMenuItemDisplayHandler::onActionTriggered");

// The properties that an item's action carries from its configuration to its click.
const char *const IdProperty = "id";
const char *const AppIdProperty = "appId";
const char *const ActionProperty = "action";
const char *const AppCmdObjProperty = "appCmdObj";

// Sent as a number with the show event: 1 for the sub-menu as a whole, 2 for a single item.
enum class ShowLevel { Menu = 1, Item = 2 };

QString appSource(int pageType)
{
    static const QHash<int, QString> sources = {
        {3, "writer_tabpage"}, {4, "calq_tabpage"}, {5, "slyd_tabpage"}, {17, "pdf_tabpage"}};
    return sources.value(pageType, "unknow_tabpage");
}

// The item "merge" gives "app/merge", and with the action "open" it gives "app/merge/open".
QString entryKey(const AppMenuFuncConfig &item)
{
    return item.action.isEmpty() ? QStringLiteral("app/%1").arg(item.id)
                                 : QStringLiteral("app/%1/%2").arg(item.id, item.action);
}

// A sub-menu's entry in its parent menu is its menuAction(), so that is what has to be hidden, not
// the QMenu itself.
void hideAppMenu(ZDrovTabMenu *menu)
{
    QMenu *sub = menu ? menu->getAppCustomizedMenu() : nullptr;
    if (sub && sub->menuAction())
        sub->menuAction()->setVisible(false);
}

// The event is dropped when there is no application object or it has no statistics.
void post(const QString &name, const ZDcFields &fields)
{
    if (ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr)
        statistics->postGeneralEvent(name, fields, ZDcProbability::All);
}

} // namespace

struct ZAppMenuItemDisplayHandler::Private
{
    ZAppMenuItemConfigMgr *config = nullptr;
    // Set once a sub-menu has been filled. It turns null when the menu is destroyed, and a click
    // then does nothing.
    QPointer<ZDrovTabMenu> tabMenu;
    QString format;
    int pageType = -1;
};

ZAppMenuItemDisplayHandler::ZAppMenuItemDisplayHandler(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->config = new ZAppMenuItemConfigMgr(this);
}

ZAppMenuItemDisplayHandler::~ZAppMenuItemDisplayHandler() = default;

// Returns a copy, which stays usable when the configuration is loaded again.
AppMenuFormatConfig ZAppMenuItemDisplayHandler::formatConfig(const QString &format) const
{
    if (format.isEmpty() || !d->config)
        return {};
    return d->config->formatConfig(format);
}

void ZAppMenuItemDisplayHandler::prepareMenu(ZDrovTabMenu *menu, const QString &format, int pageType)
{
    // Without a format no event is posted, and the stored format and page type keep their earlier
    // values.
    if (format.isEmpty()) {
        hideAppMenu(menu);
        return;
    }
    const AppMenuFormatConfig record = formatConfig(format);
    d->format = record.format;
    d->pageType = pageType;
    // Posted before the content is decided, so it also counts menus whose sub-menu ends up hidden.
    postMenuShow(d->format);
    if (!record.funcs.isEmpty() && !record.menuText.isEmpty())
        buildMenu(menu, record);
    else
        hideAppMenu(menu);
}

void ZAppMenuItemDisplayHandler::buildMenu(ZDrovTabMenu *menu, const AppMenuFormatConfig &record)
{
    QList<AppMenuFuncConfig> items;
    // The record's ids have passed filterFuncsByFormat(), so each has an item here.
    for (const QString &id : record.funcs)
        items << d->config->funcConfig(id);
    items = filterByAppExistence(items, record.format);
    if (items.isEmpty()) {
        ZxLoggerLite::writeWarning(
            LogTag, QStringLiteral("No valid function, the menu will not be shown. format: %1").arg(record.format));
        hideAppMenu(menu);
        return;
    }

    QMenu *sub = menu ? menu->getAppCustomizedMenu() : nullptr;
    if (!sub)
        return;
    sub->setTitle(record.menuText);
    // Removes what an earlier call put in. QMenu also deletes the actions it owns, and their
    // connections go with them, so an item is neither listed nor triggered twice.
    sub->clear();
    ZAppMgr *apps = ZAppMgr::getInstance();
    if (!apps)
        return;

    const ZSkin *skin = qApp->findChild<ZSkin *>();
    const QString colour = skin ? skin->iconColorName(menu) : QString();
    for (const AppMenuFuncConfig &item : qAsConst(items)) {
        // All icon addresses of an item are added under one key made from its id, for example
        // "appcmd_tabcontextmenu_merge".
        const QString key = IconKey.arg(item.id);
        for (const QString &url : item.iconUrls)
            apps->addIconUrl(key, url);
        const QIcon icon = apps->bindIconColor(apps->getIcon(key, true), colour);
        QAction *action = sub->addAction(icon, item.text);
        action->setShortcut(QKeySequence());
        connect(action, &QAction::triggered, this, &ZAppMenuItemDisplayHandler::onActionTriggered);
        // This property also marks the action for reportFuncShow(), which skips actions without
        // it.
        action->setProperty(IdProperty, item.id);
        action->setProperty(AppIdProperty, item.appId);
        action->setProperty(ActionProperty, item.action);
        action->setProperty(AppCmdObjProperty, item.appCmdObj);
    }
    d->tabMenu = menu;
    sub->menuAction()->setVisible(true);
    postFuncShow(d->format, record.menuText, int(ShowLevel::Menu));
}

QList<AppMenuFuncConfig> ZAppMenuItemDisplayHandler::filterByAppExistence(const QList<AppMenuFuncConfig> &items,
                                                                          const QString &format) const
{
    ZAppMgr *apps = ZAppMgr::getInstance();
    // Without ZAppMgr no app can be looked up; the empty list makes buildMenu() hide the sub-menu.
    if (!apps)
        return {};
    // The catalogue is read on demand, and the menu is shown now.
    apps->readCatalogue();
    QList<AppMenuFuncConfig> kept;
    QStringList filtered;
    for (const AppMenuFuncConfig &item : items) {
        const bool hidden = zrt::zentrycontrol::isEntryNeedHide(entryKey(item), {});
        if (apps->getApp(item.appId) && !hidden)
            kept << item;
        else
            filtered << item.id;
    }
    if (!filtered.isEmpty()) {
        ZxLoggerLite::writeInfo(LogTag, QStringLiteral("Some menu item is filtered because of app existence. "
                                                       "format: %1, funcs: %2")
                                            .arg(format, filtered.join('|')));
    }
    return kept;
}

// Relies on the format that prepareMenu() stored, so it belongs after that call.
void ZAppMenuItemDisplayHandler::reportFuncShow(QMenu *menu)
{
    if (!menu)
        return;
    for (const QAction *action : menu->actions()) {
        const QString id = action->property(IdProperty).toString();
        if (!id.isEmpty())
            postFuncShow(d->format, id, int(ShowLevel::Item));
    }
}

void ZAppMenuItemDisplayHandler::onActionTriggered(bool)
{
    // The sender is the only link from the click to its item, so the slot does nothing unless a
    // signal calls it.
    const QObject *action = sender();
    if (!d->tabMenu || !action)
        return;
    // Comes first, so that directly connected receivers have acted before the app is asked to run.
    emit activateTabPage();

    const QString id = action->property(IdProperty).toString();
    ZDrovServicesCobClient::TextMap params = {
        {"appId", action->property(AppIdProperty).toString()},
        {"from", "drovan"},
        {"_APP_SRC_", appSource(d->pageType)},
        {"id", id},
        {"action", action->property(ActionProperty).toString()},
        {"appCmdObj", action->property(AppCmdObjProperty).toString()},
    };
    QVariantMap state;
    ZDrovAppRunner::postAppRunMonitorEvent(state, params.value("appId"), RunOperation, "success",
                                           params.value("_APP_SRC_"));
    // The map starts empty, so anything in it was put there by the call above. If it has content,
    // all three fields are added, a missing one as an empty text.
    if (!state.isEmpty()) {
        for (const char *key : {"lastoperation", "sessionid", "timestamp"})
            params.insert(key, state.value(key).toString());
    }

    // The reply carries nothing, and a call that fails is not reported.
    if (const auto client = ZDrovProcessHost::getGoodCobClient(d->pageType))
        client->notifyAppcenterRunAppByCmdObj(params, {this, {}, {}, ZDrovReplyBase::Unreported});
    // Counts the click, even when there was no client to take the request.
    postFuncClick(d->format, id);
}

void ZAppMenuItemDisplayHandler::postMenuShow(const QString &format)
{
    post("vas_tabrightmenu_show", {{"format", format}});
}

// The id is the sub-menu's title at level 1 and an item's id at level 2.
void ZAppMenuItemDisplayHandler::postFuncShow(const QString &format, const QString &id, int level)
{
    post("vas_tabrightmenu_funcshow", {{"id", id}, {"format", format}, {"level", QString::number(level)}});
}

void ZAppMenuItemDisplayHandler::postFuncClick(const QString &format, const QString &id)
{
    post("vas_tabrightmenu_funcclick", {{"id", id}, {"format", format}});
}
