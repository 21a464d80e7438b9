/*
 * Gives a main window its taskbar id and its title. A component's or standalone window is
 * registered at once by initIndependentMode(); a tabbed one goes through registerWindow(), which
 * the tab signals call again and again until the window needs registering. From then on
 * m_registered is set, and the buttons of tabs, which take over m_appId, may be made. The title is
 * put together anew from the current tab at each change that touches it.
 */
#include "zdrovtaskbarregister.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "izdrovtaskbar.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/zdrovtabbar.h"
#include "tabs/tab/zdrovtab.h"
#include "taskbaricons.h"
#include "zdrovtaskbartabwin.h"
#include "zrt/product.h"

#include <QDateTime>

namespace {

using AppType = ZDrovStartup::IndependentAppType;

constexpr char AppIdPrefix[] = "Tolvane.Rizoze.";
constexpr int WorkAreaIconText = 2;

// A lone window with one page needs no registration. Once any window has needed it, all do.
bool taskbarActivated = false;

// False as well when there is no startup information, so a true answer also means that
// startupInfo() can be used.
bool isIndependentMode()
{
    return drovApp->startupInfo() && drovApp->startupInfo()->isIndependentMode();
}

AppType appType()
{
    return drovApp->startupInfo() ? drovApp->startupInfo()->getIndependentAppType() : AppType::None;
}

bool isIndependentComponent()
{
    return isIndependentMode() && appType() != AppType::None;
}

QString componentIdName()
{
    return isStandalonePdf(appType()) ? "rururiv" : ZDrovStartup::independentAppTypeToString(appType());
}

// The id ends in the current time in milliseconds, which sets apart ids made at different moments.
// The component's name goes before it in independent mode, as in
// "Tolvane.Rizoze.ArdoOffice.<component>.<time>".
QString makeUniqueAppUserModelId()
{
    QString id = QString(AppIdPrefix) + "ArdoOffice.";
    if (isIndependentMode() && !componentIdName().isEmpty())
        id += componentIdName() + '.';
    return id + QString::number(QDateTime::currentMSecsSinceEpoch());
}

QString sharedComponentAppId()
{
    // Official components share one id whatever their type, except the standalone PDF, which keeps
    // its own.
    if (drovApp->isOfficialIndepentComponent() && !isStandalonePdf(appType()))
        return QStringLiteral("Tolvane.Rizoze.Official").toUpper();
    // toUpper() applies to the component's name alone, so the prefix keeps its case here, while
    // the official id above is upper case throughout.
    return AppIdPrefix + componentIdName().toUpper();
}

QString applicationTitle(const ZDrovTab *tab)
{
    // The cast gives null for a page of another kind, and the title then falls back on the one for
    // the application type.
    const auto *page = tab->subPage() ? qobject_cast<ZDrovArdoPage *>(tab->subPage()->page()) : nullptr;
    const QString caption = page && isIndependentMode() ? page->caption() : QString();
    return caption.isEmpty() ? ZDrovStartup::independentAppType2WindowTitle(appType()) : caption;
}

} // namespace

ZDrovTaskbarRegister::ZDrovTaskbarRegister(ZDrovMainWindow *window)
    : m_window(window)
{
    if (!m_window || !drovApp)
        return;
    if (const ZDrovTabBar *bar = tabBar()) {
        connect(bar, &ZDrovTabBar::tabAddFinished, this, &ZDrovTaskbarRegister::onTabAddFinished);
        connect(bar, &ZDrovTabBar::currentTabChanged, this, &ZDrovTaskbarRegister::onCurrentTabChanged);
        connect(bar, &ZDrovTabBar::tabTitleChanged, this, &ZDrovTaskbarRegister::onTabTextChanged);
        // The title loses the tab that has gone whether or not tabs have buttons of their own.
        connect(bar, &ZDrovTabBar::tabRemoveFinished, this, &ZDrovTaskbarRegister::updateWindowTitle);
    }
    connect(ZDrovWorkAreaManagerProxy::instance(), &ZDrovWorkAreaManagerProxy::initFinished, this,
            &ZDrovTaskbarRegister::onWorkAreaInitFinish);
    // Independent mode without a component type counts as a tabbed window, unless its header bar
    // is the standalone one.
    if (isIndependentComponent() || m_window->headerbarType() == ZDrovHeaderBarBase::StandaloneHeaderBar)
        initIndependentMode();
    else
        initTabbedWindow();
    initIcons();
}

ZDrovTaskbarRegister::~ZDrovTaskbarRegister()
{
    // The proxies are children of their tabs, not of this object, and would outlive it, so their
    // buttons are taken down here.
    for (ZDrovTab *tab : pageTabs())
        unregisterTab(tab);
}

bool ZDrovTaskbarRegister::isMultiTaskbarMode()
{
    static const bool on = !IZDrovTaskbar::instance().isTaskbarAlwaysCombined() && isMultiTaskbarEnabled();
    return on;
}

ZDrovTabBar *ZDrovTaskbarRegister::tabBar() const
{
    return m_window ? m_window->tabBar() : nullptr;
}

ZDrovTab *ZDrovTaskbarRegister::currentTab() const
{
    return tabBar() ? tabBar()->currentTab() : nullptr;
}

void ZDrovTaskbarRegister::initTabbedWindow()
{
    if (const ZDrovTabBar *bar = tabBar()) {
        connect(bar, &ZDrovTabBar::currentTabAboutToChange, this, &ZDrovTaskbarRegister::onCurrentTabAboutToChange);
        connect(bar, &ZDrovTabBar::tabDocViewTypeChanged, this, &ZDrovTaskbarRegister::onTabDocViewTypeChanged);
    }
    if (const ZDrovCentralArea *area = m_window->centralArea()) {
        connect(area, &ZDrovCentralArea::currentPageChanged, this, &ZDrovTaskbarRegister::onCurrentPageChanged);
        connect(area->subPages(), &ZDrovSubPages::subPageAdded, this, &ZDrovTaskbarRegister::onSubPageAdd);
        connect(area->subPages(), &ZDrovSubPages::subPageRemoved, this, &ZDrovTaskbarRegister::onSubPageRemoved);
    }
    // The slot is queued, not called, so that it runs after the constructor, when initIcons() is
    // done.
    if (ZDrovWorkAreaManagerProxy::instance()->isInitFinished())
        QMetaObject::invokeMethod(this, &ZDrovTaskbarRegister::onWorkAreaInitFinish, Qt::QueuedConnection);
    registerWindow();
}

void ZDrovTaskbarRegister::initIndependentMode()
{
    // A component's window and a standalone one are registered here, once, and never again as a tabbed window: a
    // standalone window has no tab bar, and would otherwise change its id only when the work areas come up.
    m_registered = true;
    if (isMultiTaskbarEnabled()) {
        static bool sharedIdTaken = false;
        // exchange() returns the old value, so the first such window of the process takes the
        // shared id. Each later one gets an id of its own and is kept from being pinned.
        const bool first = !std::exchange(sharedIdTaken, true);
        if (!first)
            IZDrovTaskbar::instance().preventPinning(m_window);
        applyAppId(first ? sharedComponentAppId() : makeUniqueAppUserModelId());
        connect(m_window, &ZDrovMainWindow::workAreaDataChanged, this, &ZDrovTaskbarRegister::onWorkAreaDataChanged);
    }
    // Both calls come after the id and m_registered are set: registerVisibleTabs() does nothing
    // for an unregistered window, and each proxy is handed m_appId when it is made.
    followTabButtons();
    registerVisibleTabs();
}

bool ZDrovTaskbarRegister::hasSeveralTabsOrWindows() const
{
    // Page tabs are counted in this window, windows in the whole application. A start tab with one
    // document counts as one tab and does not suffice.
    return pageTabs().size() > 1 || drovApp->mainWindows().size() > 1;
}

// Can be called at any time and as often as needed: it returns at once when the window is
// registered, and otherwise looks again whether it has to be.
void ZDrovTaskbarRegister::registerWindow()
{
    if (m_registered)
        return;
    const bool individual = drovApp->isDocumentIndividualWinMode();
    // In this mode the window gets an id of its own even if it is not registered below. The test
    // for an empty m_appId keeps later calls from making a new id each time.
    if (individual && m_appId.isEmpty() && isMultiTaskbarEnabled()) {
        m_appId = makeUniqueAppUserModelId();
        IZDrovTaskbar::instance().setWindowAppUserModelId(m_window, m_appId);
    }
    taskbarActivated = taskbarActivated || hasSeveralTabsOrWindows();
    if (!taskbarActivated)
        return;

    // Set before the signals are connected, so that they are connected once.
    m_registered = true;
    if (isMultiTaskbarEnabled()) {
        QList<ZDrovMainWindow *> others = drovApp->mainWindows();
        others.removeOne(m_window);
        if (!others.isEmpty() || zrt::uwp::isUwpVersion())
            IZDrovTaskbar::instance().preventPinning(m_window);
        // A window that is alone when it registers, say on its second document tab, bears the
        // application's id. One that registers while others are open, or has a window per
        // document, gets a unique id.
        applyAppId(others.isEmpty() && !individual ? AppIdPrefix + drovApp->getAppUserModelID()
                                                   : makeUniqueAppUserModelId());
    }
    connect(m_window, &ZDrovMainWindow::workAreaDataChanged, this, &ZDrovTaskbarRegister::onWorkAreaDataChanged);
    followTabButtons();
}

void ZDrovTaskbarRegister::applyAppId(const QString &id)
{
    // An id left on the window as this property takes precedence over whatever the caller has
    // chosen.
    const QString linkId = m_window->property("fastLinkAppUserModelId").toString();
    m_appId = linkId.isEmpty() ? id : linkId;
    IZDrovTaskbar::instance().setWindowAppUserModelId(m_window, m_appId);
}

void ZDrovTaskbarRegister::onTabAddFinished(ZDrovTab *tab)
{
    registerWindow();
    if (isMultiTaskbarMode() && !isPageTab(tab))
        return;
    registerVisibleTabs();
    // A tab added in the background can change the title too, as the current tab is named in it
    // only while some page tab is visible. For the current tab, onCurrentTabChanged() sees to the
    // title.
    if (tab != currentTab())
        updateWindowTitle();
}

void ZDrovTaskbarRegister::onCurrentTabAboutToChange(ZDrovTab *leaving, ZDrovTab *coming)
{
    static const bool precheck = readTaskbarAppSetting("taskbar_thumb_tabchange_precheck", true).toBool();
    // For a registered window there is nothing to do here: where tabs have buttons,
    // onTabBeforeActive() takes the pictures.
    if (!leaving || !coming || !precheck || m_registered || pageTabs().isEmpty())
        return;
    // This is the last chance to take a picture of the page that is being left.
    if (isPageTab(leaving) && !isPageTab(coming))
        taskbarActivated = true;
    registerWindow();
    if (m_registered && !m_window->isMinimized())
        registerLeavingTab(leaving);
}

void ZDrovTaskbarRegister::onCurrentTabChanged(ZDrovTab *tab)
{
    registerWindow();
    updateWindowTitle();
    onTabDocViewTypeChanged();
    activateTabButton(tab);
}

void ZDrovTaskbarRegister::onTabTextChanged(ZDrovTab *tab)
{
    registerWindow();
    // The proxy reads the title from its tab, so it need not be handed over.
    if (tab && tab->getTaskBarProxyTabWin())
        tab->getTaskBarProxyTabWin()->updateTitle();
    if (tab == currentTab())
        updateWindowTitle();
}

void ZDrovTaskbarRegister::onWorkAreaDataChanged()
{
    static ZDrovWorkAreaData latest;
    const ZDrovWorkAreaData old =
        std::exchange(latest, ZDrovWorkAreaManagerProxy::instance()->getWorkAreaData(m_window));
    if (old.name != latest.name)
        updateWindowTitle();
    if (old.name != latest.name || old.pluginTexts[WorkAreaIconText] != latest.pluginTexts[WorkAreaIconText])
        adjustWindowIcon();
}

void ZDrovTaskbarRegister::onWorkAreaInitFinish()
{
    if (!ZDrovWorkAreaManagerProxy::instance()->isEnable())
        return;
    registerWindow();
    adjustWindowIcon();
}

// Joins the tab's title, the work area and the application: "Report", "Home" and "Suite" give
// "Report - [ Home ] - Suite". With no page tab visible the first part is left out. Without a
// current tab the old title stays.
void ZDrovTaskbarRegister::updateWindowTitle()
{
    const ZDrovTab *tab = currentTab();
    if (!tab)
        return;
    const QString application = applicationTitle(tab);
    QStringList parts;
    // The start tab may bear the suite's own name, which the title then gives once.
    if (!visiblePageTabs().isEmpty() && tab->titleText() != application)
        parts << tab->titleText();
    ZDrovWorkAreaManagerProxy *workAreas = ZDrovWorkAreaManagerProxy::instance();
    if (isMultiTaskbarMode() && !workAreas->isDefaultWorkAreaWindow(m_window)) {
        if (const QString name = workAreas->getWorkAreaData(m_window).name; !name.isEmpty())
            parts << "[ " + name + " ]";
    }
    parts << application;
    // An empty part would leave a stray separator: an untitled tab gives "Suite", not " - Suite".
    parts.removeAll({});
    m_window->setWindowTitle(parts.join(" - "));
}
