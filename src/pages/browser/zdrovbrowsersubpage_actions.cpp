// The actions of a web page's tab menu, each with its statistics.
#include "browsermodule.h"
#include "browserpageaddress.h"
#include "dozovov/stats/zdcinfoc.h"
#include "modulesignals.h"
#include "pages/model/zdrovpage.h"
#include "update/helper/openurlasync.h"
#include "zdrovbrowsersubpage.h"
#include "zdrovbrowserwidgetbase.h"

#include <QUrl>

namespace {

// The event and click names are what the statistics are grouped by, so changing one splits its
// counts.
constexpr char MenuEvent[] = "browser_tab_context_menu";
constexpr char NewTabEvent[] = "browser_newtab_open";
constexpr char ClickField[] = "click";
constexpr char FromNewPageNotice[] = "-fromnewpage=true";

// Does nothing when the statistics are not available, so the actions need no check of their own.
void postClick(const char *event, const char *value)
{
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(event, {{ClickField, value}}, ZDcProbability::All);
}

} // namespace

// The clicks are counted before the browser is checked, so they include those that open nothing.
// Opening a new page counts twice, once as a menu click and once as a new tab.
void ZDrovBrowserSubPage::onNewWebPage()
{
    postClick(MenuEvent, "tab_new_tab");
    postClick(NewTabEvent, "tab_new_tab");
    ZDrovBrowserWidgetBase *browser = getBrowser();
    if (!browser)
        return;
    // The notice goes to the added page, not to this tab's, and is skipped if no page was added.
    if (ZDrovPage *added = browser->addPage(QUrl(browser->newPageUrl())))
        added->notify(FromNewPageNotice);
}

// The address comes from the page, not from the browser widget; a page without getCurrentUrl() is
// not copied.
void ZDrovBrowserSubPage::onCopyWebPage()
{
    postClick(MenuEvent, "copy_tab");
    postClick(NewTabEvent, "tab_copy_tab");
    ZDrovPage *owner = page();
    ZDrovBrowserWidgetBase *browser = getBrowser();
    if (!owner || !browser || !hasMethod(owner, "getCurrentUrl()"))
        return;
    QString address;
    QMetaObject::invokeMethod(owner, "getCurrentUrl", Q_RETURN_ARG(QString, address));
    browser->addPage(QUrl(address));
}

// Unlike the refresh item of the filled menu, this has no fallback: a page without refreshPage()
// is not reloaded.
void ZDrovBrowserSubPage::onReloadPage()
{
    postClick(MenuEvent, "reload");
    ZDrovPage *owner = page();
    if (owner && hasMethod(owner, "refreshPage()"))
        QMetaObject::invokeMethod(owner, "refreshPage");
}

void ZDrovBrowserSubPage::onLoadByDefaultBrowser()
{
    // The click is counted even if the address is then refused and nothing opens.
    postClick(MenuEvent, "open_default_browser");
    ZDrovBrowserWidgetBase *browser = getBrowser();
    if (!browser)
        return;
    // The desktop gets only what the page would load itself.
    if (const QUrl address = desktopAddress(webAddressOf(browser->currentUrl())); !address.isEmpty())
        openUrlAsync(address);
}

// The page does the adding itself; without addToStartupPage() just the click is recorded.
void ZDrovBrowserSubPage::onAddToStartPage()
{
    postClick(MenuEvent, "web_add_ardo_start");
    ZDrovPage *owner = page();
    if (owner && hasMethod(owner, "addToStartupPage()"))
        QMetaObject::invokeMethod(owner, "addToStartupPage");
}
