/*
 * Connects a tab with its browser widget, which may be given at construction or later through
 * setBrowser(). The browser's signals feed the tab: menu item data and file details go to the menu
 * filler, and a window being destroyed closes the tab. In the other direction the tab asks the
 * browser, or the handle object, before it closes, and passes menu choices back to it. Browser,
 * page, filler and handle object are guarded pointers, because each of them can disappear before
 * the tab does.
 */
#include "zdrovbrowsersubpage.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "dockpanel/script/idrovbrowsermenuitemmgr.h"
#include "dockpanel/script/zdrovbrowsermenumgrins.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/core/zxloggerlite.h"
#include "modulesignals.h"
#include "pages/close/closedescription.h"
#include "pages/close/zdrovclosehandler.h"
#include "pages/model/zdrovpage.h"
#include "pages/monitor/zdrovclosehandlermonitormanger.h"
#include "pages/monitor/zdrovcloseinfocol.h"
#include "tabs/menus/zdrovplexatabmenuproxy.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zdrovtempleteshoptabmenuproxy.h"
#include "zdrovbrowsertabdelegate.h"
#include "zdrovbrowserwidgetbase.h"
#include "zrt/origins.h"
#include "zrt/zcmc.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QUrl>

namespace {

constexpr char LogTag[] = "ZDrovBrowserSubPage";
constexpr char CloseStep[] = "ZDrovBrowserSubPage::queryCloseEvent";
constexpr char UrlKey[] = "url";
constexpr char SkipRecoverKey[] = "NeedSkipRecover";
constexpr char NimbraHostsGroup[] = "NimbraDomainName";
constexpr char NimbraHostsKey[] = "url";
constexpr char MenuCaller[] = "ZDrovBrowserSubPage";
constexpr char NeedActiveKey[] = "isNeedActive";
constexpr char DisableRefreshProperty[] = "disableRefreshMenu";
constexpr char WebAppTitleKey[] = "webappTitle";

} // namespace

// The filler comes before the signals because onMenuItemDataReady() drops its data without one.
// Without a browser no signals are connected until setBrowser().
ZDrovBrowserSubPage::ZDrovBrowserSubPage(ZDrovSubPages *list, ZDrovBrowserWidgetBase *browser)
    : ZDrovSubPage(list)
    , m_browser(browser)
{
    ensureInitMenuProxy();
    tryConnectSignals();
    m_page = page();
}

ZDrovBrowserWidgetBase *ZDrovBrowserSubPage::getBrowser() const
{
    return m_browser;
}

QString ZDrovBrowserSubPage::getBrowserUrl() const
{
    return m_browser ? m_browser->currentUrl() : QString();
}

// The app is looked up by id(), which is empty in this class, so a subclass for web apps has to
// override it.
QString ZDrovBrowserSubPage::webAppTitle() const
{
    const ZAppMgr *apps = drovApp ? drovApp->getAppMgr() : nullptr;
    const ZAppObj *app = apps ? apps->getApp(id()) : nullptr;
    return app ? app->appProperty(WebAppTitleKey).toString() : QString();
}

// Keeps a live filler and makes a new one if there was none or it has been destroyed. If the
// manager is not there yet, a later call can try again.
void ZDrovBrowserSubPage::ensureInitMenuProxy()
{
    if (!m_menuFiller)
        if (IDrovBrowserMenuItemMgr *manager = ZDrovBrowserMenuMgrIns::instantce())
            m_menuFiller = manager->createMenuFiller(this);
}

void ZDrovBrowserSubPage::setBrowser(ZDrovBrowserWidgetBase *browser)
{
    m_browser = browser;
    tryConnectSignals();
    // The delegate may have been created while there was no browser, so it is given the new one
    // here.
    if (m_tabDelegate)
        m_tabDelegate->initDelegate(browser);
}

void ZDrovBrowserSubPage::tryConnectSignals()
{
    if (!m_browser)
        return;
    connectModuleSignal(m_browser, "windowDestroying()", this, "onWindowDestroying()", Qt::UniqueConnection);
    connect(m_browser, &ZDrovBrowserWidgetBase::browserCreated, this, &ZDrovBrowserSubPage::browserCreated);
    connect(m_browser, &ZDrovBrowserWidgetBase::webFileReady, this, &ZDrovBrowserSubPage::onWebFileReady);
    connect(m_browser, &ZDrovBrowserWidgetBase::menuItemDataReady, this, &ZDrovBrowserSubPage::onMenuItemDataReady);
}

// Writes the step to the close monitor, if there is one, and to the log in any case.
void ZDrovBrowserSubPage::recordCloseStep(const QString &message) const
{
    if (ZDrovCloseHandlerMonitorManger *monitors = ZDrovCloseHandlerMonitorManger::instance())
        monitors->getInfoCol()->setInfo(describeCloseObject(this), CloseStep, message, QAbstractAnimation::Running,
                                        clientPidOfCloseObject(this));
    ZxLoggerLite::writeInfo(LogTag, QString("ZDrovBrowserSubPage::queryCloseEvent %1").arg(message));
}

// Leaving the event alone lets the close go on; ignoring it keeps the tab open. The first record
// has an empty message and a refusal adds "ignore", so an empty record without a following
// "ignore" means that the close was not refused here.
void ZDrovBrowserSubPage::queryCloseEvent(QEvent *event)
{
    recordCloseStep(QString());
    if (!m_browser)
        return;
    // A live handle object decides alone; one that does not answer lets the tab close.
    bool agreed = true;
    if (m_handleObject) {
        if (hasMethod(m_handleObject, "queryClose(ZDrovSubPage*,QEvent*)"))
            QMetaObject::invokeMethod(m_handleObject, "queryClose", Q_RETURN_ARG(bool, agreed),
                                      Q_ARG(ZDrovSubPage *, this), Q_ARG(QEvent *, event));
    } else {
        agreed = m_browser->queryClose();
    }
    if (agreed) {
        // The browser hears of the close even if the handle object made the decision.
        m_browser->acceptClose();
        return;
    }
    event->ignore();
    recordCloseStep("ignore");
    // The tab stays open, so a close handler running under it is told to stop as well.
    if (auto *handler = findChild<ZDrovCloseHandler *>())
        handler->abort();
}

// The address is settled before the base fills the item, so a tab without an address returns false
// and leaves the item untouched. The page's own recovery address comes first, and the browser's
// current one is used if the page has no such method or returns an empty string.
bool ZDrovBrowserSubPage::getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *item)
{
    if (!m_page)
        return false;
    QString address;
    if (hasMethod(m_page, "getWorkAreaRecoverUrl()"))
        QMetaObject::invokeMethod(m_page, "getWorkAreaRecoverUrl", Q_RETURN_ARG(QString, address));
    if (address.isEmpty())
        address = getBrowserUrl();
    if (address.isEmpty())
        return false;
    // The item is the base's to make; one that it refused stays as it is.
    if (!ZDrovSubPage::getWorkAreaRecoverItem(item))
        return false;
    item->extraData.insert(UrlKey, address);
    if (zrt::origins::isServicePage(QUrl(address)))
        item->extraData.insert(ServicePageKey, true);
    // The page's wish to be skipped is stored with the item, not acted on here, so the function
    // still returns true.
    if (m_page->property(SkipRecoverKey).toBool())
        item->extraData.insert(SkipRecoverKey, true);
    return true;
}

bool ZDrovBrowserSubPage::getPageFastLinkInfo(QVariantMap &info)
{
    if (!m_browser || !m_browser->isFastLinkEnabled())
        return false;
    const QString address = m_browser->currentUrl();
    if (address.isEmpty())
        return false;
    // The address goes in before the base is called, so the base finds it there; it stays in the
    // map even if the base returns false.
    info.insert(UrlKey, address);
    return ZDrovSubPage::getPageFastLinkInfo(info);
}

void ZDrovBrowserSubPage::notifyTabPanelEvent(const QString &event)
{
    if (m_browser)
        m_browser->notifyTabPanelEvent(event);
}

ZDrovTabDelegate *ZDrovBrowserSubPage::createTabDelegate(QWidget *parent)
{
    // The browser may still be null here; setBrowser() passes it on later.
    m_tabDelegate = new ZDrovBrowserTabDelegate(parent, parent, m_browser);
    return m_tabDelegate;
}

// Picks one source for the menu. Without a tab, or for a menu of another class, the base fills it
// alone.
void ZDrovBrowserSubPage::doAttachContextMenuActions(ZDrovMenu *menu)
{
    auto *tabMenu = qobject_cast<ZDrovTabMenu *>(menu);
    if (!getTab() || !tabMenu) {
        ZDrovSubPage::doAttachContextMenuActions(menu);
        return;
    }
    // The template mall and store fill their tabs' menus themselves.
    switch (pageType()) {
    case ZDrovPluginWidget::pagePlexa:
        new ZDrovPlexaTabMenuProxy(tabMenu, this);
        return;
    case ZDrovPluginWidget::pageTempleteShop:
        new ZDrovTempleteShopTabMenuProxy(tabMenu, this);
        return;
    default:
        break;
    }
    // The base's actions are left out in one case: the filler added nothing and the page's host is
    // in the configured list, so that the short menu stands alone. If the filler succeeds, the
    // host list is not consulted and the base's actions follow the filler's items; if neither
    // applies, the base fills the menu.
    if (addDocServiceContextMenuActions(tabMenu) || !addNimbraContextMenuActions(tabMenu))
        ZDrovSubPage::doAttachContextMenuActions(menu);
}

bool ZDrovBrowserSubPage::addDocServiceContextMenuActions(ZDrovTabMenu *menu)
{
    if (!m_menuFiller)
        return false;
    // The refresh item has to be registered before the filler builds the menu, or this menu would
    // lack it.
    addRefreshMenuItemData();
    return m_menuFiller->fillMenu(menu, MenuCaller);
}

// Registers the refresh item unless the page has switched it off by property.
void ZDrovBrowserSubPage::addRefreshMenuItemData()
{
    if (!m_browser || !m_menuFiller || !m_page || m_page->property(DisableRefreshProperty).toBool())
        return;
    // The filler keeps the callback and may run it after the tab is gone, so it captures a guarded
    // pointer instead of this.
    const QPointer<ZDrovBrowserSubPage> self(this);
    m_menuFiller->addMenuItem(ZDrovTabMenu::RefreshPage, true, true,
                              [self](ZDrovTab *, const QString &, const QJsonValue &description) {
                                  if (!self)
                                      return;
                                  // A description that is not an object, or that lacks the key,
                                  // counts as false, so the tab is then refreshed without being
                                  // activated.
                                  if (description.toObject().value(NeedActiveKey).toBool())
                                      self->activate(QString(), true);
                                  // A page that decides what its refresh loads, such as one that waits for the cloud
                                  // service, is asked; the view is reloaded otherwise.
                                  if (self->m_page && hasMethod(self->m_page, "refreshPage()"))
                                      QMetaObject::invokeMethod(self->m_page, "refreshPage");
                                  else if (self->m_browser)
                                      self->m_browser->reload();
                              },
                              {});
}

// Adds a fixed, shorter set of actions for pages on the configured hosts and returns whether it
// did; on false the menu is unchanged.
bool ZDrovBrowserSubPage::addNimbraContextMenuActions(ZDrovTabMenu *menu) const
{
    const QString hosts = zrt::zcmc::value(NimbraHostsGroup, NimbraHostsKey);
    if (hosts.isEmpty() || !m_browser)
        return false;
    const QUrl address(m_browser->currentUrl());
    // Whole host names are compared: with the setting "one;two" a page on host one matches, but
    // one on sub.one does not. QUrl gives the host in lower case, so entries need lower case and
    // no blanks around the semicolons.
    if (!address.isValid() || !hosts.split(';').contains(address.host(QUrl::FullyDecoded)))
        return false;
    menu->addTabFixRelatedAction();
    menu->addRefreshAction();
    // The two actions that move a tab to another window or work area are left out when each
    // document has its own window.
    if (!drovApp || !drovApp->isDocumentIndividualWinMode()) {
        menu->addTabStandAloneWindowAction();
        menu->addTabWorkAreaAction();
    }
    // The separator belongs to the close action, so a tab that cannot be closed gets neither.
    if (isClosable()) {
        menu->addTabCloseAction();
        menu->addSeparator();
    }
    menu->addTabCloseOtherAction();
    return true;
}

void ZDrovBrowserSubPage::onWindowDestroying()
{
    // The browser is told while the tab is still open, and the tab is closed after that.
    if (m_browser)
        m_browser->handleWindowDestroying();
    close();
}

// Adds items that the browser described and sends the key of a chosen one back to it, so the
// browser carries out the action and the tab needs no knowledge of it.
void ZDrovBrowserSubPage::onMenuItemDataReady(const QJsonObject &data)
{
    if (!m_menuFiller)
        return;
    const QPointer<ZDrovBrowserSubPage> self(this);
    m_menuFiller->addMenuItemData(data,
                                  [self](ZDrovTab *, const QString &key, const QJsonValue &description) {
                                      if (!self)
                                          return;
                                      if (description.toObject().value(NeedActiveKey).toBool())
                                          self->activate(QString(), true);
                                      // Checked separately from the tab, because the browser
                                      // widget can be gone while the tab still exists.
                                      if (self->m_browser)
                                          self->m_browser->onMenuItemTriggered(key);
                                  },
                                  {});
}

// Passes the file details to listeners first, then converts them to variants, the form in which
// the filler takes its page data. Without a filler they are not kept for later.
void ZDrovBrowserSubPage::onWebFileReady(const QMap<QString, QString> &info)
{
    emit webFileReady(info);
    QVariantMap data;
    for (auto entry = info.cbegin(); entry != info.cend(); ++entry)
        data.insert(entry.key(), entry.value());
    if (m_menuFiller)
        m_menuFiller->setPageData(data);
}
