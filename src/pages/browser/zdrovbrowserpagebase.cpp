/*
 * Requests a browser widget from the browser module on the first load and builds the page around
 * it when the creator's signal delivers it. Until then the members that use the widget do nothing
 * or, like the flash step, leave a mark for later. Delivery stores the widget, connects its
 * signals, hands it to the tab and puts it into the stacked layout. Load start then ends the busy
 * state, and load finish brings the browser to the front and retires the loading widget. The
 * widget is held by a guarded pointer, so code here tests it before use.
 */
#include "zdrovbrowserpagebase.h"

#include "app/zdrovapplication.h"
#include "browsermodule.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "modulesignals.h"
#include "zdrovbrowsersubpage.h"

#include <QEvent>
#include <QStackedLayout>

namespace {

// Behaviour flags of the module's widget that every browser page sets.
constexpr int FlagOffWhenPaged = 32;
constexpr int FlagOnWhenPaged = 16384;
constexpr int FlagAutoReliableCookies = 1024;

} // namespace

// Creates no browser; the type, extra string, app id and script flag are kept for createBrowser(),
// so a subclass can still change the app id and the flag before the first load.
ZDrovBrowserPageBase::ZDrovBrowserPageBase(QWidget *parent, const QString &appId, ZDrovBrowserType::BrowserType type,
                                           const QString &extra, ZxWebViewCefJsApiFlag flag)
    : ZDrovBrowserPageRoot(parent)
    , m_layout(new QStackedLayout(this))
    , m_browserType(type)
    , m_extra(extra)
    , m_appId(appId)
    , m_jsApiFlag(flag)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Moving the main window sends the page no event of its own, so the loading widget, which is
    // placed in screen coordinates, has to be told to follow.
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
        connect(window, &ZDrovMainWindow::mainWindowMoving, this, &ZDrovBrowserPageBase::onMainWindowMoving);
}

// Shows and hides the loading widget together with the page, because a widget placed in screen
// coordinates would otherwise stay visible after the page is hidden. The base still gets the event
// in both cases.
bool ZDrovBrowserPageBase::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        updateLoadingWidgetPos();
    else if (event->type() == QEvent::Hide && m_loadingPolicy.loadingWidget && m_loadingPolicy.enableShow)
        m_loadingPolicy.loadingWidget->hide();
    return ZDrovBrowserPageRoot::event(event);
}

void ZDrovBrowserPageBase::load()
{
    // The mark is set before creation starts, so a nested or repeated load returns here. It is set
    // even if creation is disabled.
    if (std::exchange(m_loaded, true))
        return;
    createBrowser();
}

void ZDrovBrowserPageBase::createBrowser()
{
    ZDrovBrowserCreator &creator = getCreator();
    // Both connections are made before the request, so an answer given during the call still
    // reaches the page. The unique type keeps a repeated call from doubling them.
    connect(&creator, &ZDrovBrowserCreator::createSucceeded, this, &ZDrovBrowserPageBase::onCreateSucceeded,
            Qt::UniqueConnection);
    connect(&creator, &ZDrovBrowserCreator::createCefSucceeded, this, &ZDrovBrowserPageBase::onCreateCefSucceeded,
            Qt::UniqueConnection);
    if (!isCreateEnabled())
        return;
    // The busy state lasts until onLoadStart(), which is connected under the same
    // isCreateEnabled() condition.
    setLoading(true);
    if (m_browserType == ZDrovBrowserType::Plain)
        CreateDrovBrowserWidget(this, &creator, ZDrovBrowserType::Plain, QString(), m_appId, m_jsApiFlag);
    else
        CreateDrovBrowserWidget(this, &creator, m_browserType, m_extra, m_appId, m_jsApiFlag);
}

ZDrovSubPage *ZDrovBrowserPageBase::createSubPage(ZDrovSubPages *list)
{
    // Tab and browser may come in either order: a browser that exists is passed now, and a later
    // one is passed by onCreateSucceeded().
    m_subPage = new ZDrovBrowserSubPage(list);
    m_subPage->setBrowser(m_browser);
    return m_subPage;
}

// Runs the flash step once per page. If the page is activated before its browser exists, the step
// is left pending for onLoadStart(); if it is activated again after the browser arrives, the step
// runs here and the done mark stops onLoadStart() from repeating it.
void ZDrovBrowserPageBase::pageActivated(uint state, long otherWindow, bool flag)
{
    ZDrovBrowserPageRoot::pageActivated(state, otherWindow, flag);
    if (!m_needPepflashPlayer || m_activationDone)
        return;
    if (m_browser) {
        m_browser->activatePepflashPlayer();
        m_activationDone = true;
    } else {
        m_activationPending = true;
    }
}

void ZDrovBrowserPageBase::onBrowserCreated(ZDrovBrowserWidgetBase *) {}

void ZDrovBrowserPageBase::onBrowserCefCreated(ZDrovBrowserWidgetBase *) {}

// Replaces the policy without touching the earlier widget and shows nothing by itself; the next
// show event, window move or browser delivery does. The policy holds a plain pointer, so the
// widget must live as long as it is set here.
void ZDrovBrowserPageBase::setLoadingPolicy(const LoadingWidgetPolicy &policy)
{
    m_loadingPolicy = policy;
}

void ZDrovBrowserPageBase::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void ZDrovBrowserPageBase::switchWidget(QWidget *widget)
{
    m_layout->setCurrentWidget(widget);
}

void ZDrovBrowserPageBase::setNeedUpdateCookies(bool need)
{
    m_needUpdateCookies = need;
    if (m_browser)
        m_browser->setBrowserFlag(FlagAutoReliableCookies, false);
}

// Has no effect before the browser exists and is not remembered, so a subclass can call it from
// onBrowserCreated() at the earliest.
void ZDrovBrowserPageBase::disableAutoAddReliableCookies()
{
    if (m_browser)
        m_browser->setBrowserFlag(FlagAutoReliableCookies, false);
}

void ZDrovBrowserPageBase::onTitleChanged(const QString &title)
{
    // An empty title leaves the tab with the one it has.
    if (title.isEmpty())
        return;
    if (ZDrovSubPage *subPage = initialSubPage())
        subPage->setWindowTitle(title);
}

void ZDrovBrowserPageBase::onFaviconChange(const QList<QIcon> &)
{
    if (ZDrovSubPage *subPage = initialSubPage())
        subPage->refreshIcon();
}

void ZDrovBrowserPageBase::onCreatingApi(ZxWebViewContainer *, QObject **) {}

void ZDrovBrowserPageBase::onWebviewCreated(ZxWebViewContainer *)
{
    QObject *script = m_browser ? m_browser->scriptObject() : nullptr;
    if (!script)
        return;
    // The page script's object is the module's, which may declare these signals.
    connectModuleSignal(script, "sig_reload()", this, "onReload()");
    connectModuleSignal(script, "sig_beforeLoginStatusCallback()", this, "onUpdateCookies()");
}

void ZDrovBrowserPageBase::onReload()
{
    if (m_browser)
        m_browser->reload();
}

// The order matters: the member is set first, so the hooks and slots called below can already use
// browser(), and the signals are connected before setup ends, so a load that starts then is
// noticed.
void ZDrovBrowserPageBase::onCreateSucceeded(ZDrovBrowserWidgetBase *browser)
{
    if (!browser)
        return;
    m_browser = browser;
    browser->setPageMode(true);
    // The receiver fills in the object through a pointer argument, so it must run before the
    // signal returns; a queued call would come too late.
    connect(browser, &ZDrovBrowserWidgetBase::creatingApi, this, &ZDrovBrowserPageBase::onCreatingApi,
            Qt::DirectConnection);
    connect(browser, &ZDrovBrowserWidgetBase::faviconChange, this, &ZDrovBrowserPageBase::onFaviconChange);
    connect(browser, &ZDrovBrowserWidgetBase::titleChanged, this, &ZDrovBrowserPageBase::onTitleChanged);
    connect(browser, &ZDrovBrowserWidgetBase::webviewCreated, this, &ZDrovBrowserPageBase::onWebviewCreated);
    connect(browser, &ZDrovBrowserWidgetBase::loadFinished, this, &ZDrovBrowserPageBase::onLoadFinished);
    // Only the module's widget declares it.
    if (browser->metaObject()->indexOfSignal("cefProcessAbort()") >= 0)
        connect(browser, SIGNAL(cefProcessAbort()), this, SLOT(onCefProcessAbort()));
    if (isCreateEnabled())
        connect(browser, &ZDrovBrowserWidgetBase::loadStart, this, &ZDrovBrowserPageBase::onLoadStart);
    // The login cookie is written ahead of the navigation, so the request can already carry it.
    connect(browser, &ZDrovBrowserWidgetBase::beforeBrowser, this, &ZDrovBrowserPageBase::onUpdateCookies);
    if (m_subPage)
        m_subPage->setBrowser(browser);
    browser->beginSetup(false);
    browser->setBrowserFlag(FlagOffWhenPaged, false);
    browser->setBrowserFlag(FlagOnWhenPaged, true);
    // The subclass hook runs inside the setup bracket, after the page's own flags, so it can
    // override them.
    onBrowserCreated(browser);
    updateLoadingWidgetPos();
    // A stacked layout makes its first widget current. If a subclass has added one before, that
    // one stays in front until onLoadFinished() switches to the browser.
    m_layout->addWidget(browser);
    browser->finishSetup(true);
}

// The result is not looked at, so a failed load also uncovers the browser.
void ZDrovBrowserPageBase::onLoadFinished(bool)
{
    if (m_browser)
        m_layout->setCurrentWidget(m_browser);
    if (m_loadingPolicy.enableShow && m_loadingPolicy.loadingWidget) {
        m_loadingPolicy.loadingWidget->hide();
        // Without this, the next show event or window move would bring the loading widget back
        // over a loaded page.
        m_loadingPolicy.enableShow = false;
    }
}

void ZDrovBrowserPageBase::onCefProcessAbort() {}

void ZDrovBrowserPageBase::onCreateCefSucceeded(ZDrovBrowserWidgetBase *browser)
{
    onBrowserCefCreated(browser);
}

void ZDrovBrowserPageBase::onLoadStart(ZxWebViewFrame *)
{
    setLoading(false);
    // The flash step waits for the browser; the first load start after it exists runs it, once.
    if (m_activationPending && m_browser && !m_activationDone) {
        m_browser->activatePepflashPlayer();
        m_activationPending = false;
        m_activationDone = true;
    }
}

void ZDrovBrowserPageBase::onMainWindowMoving(ZDrovMainWindow *window)
{
    // Positioning also shows the widget, so a page in the background must not do it, or its
    // loading widget would cover the current page.
    if (window && window->centralArea() && window->centralArea()->currentPage() == this)
        updateLoadingWidgetPos();
}

void ZDrovBrowserPageBase::onSubPageActived()
{
    if (m_browser)
        m_browser->subPageActivated();
}

// Covers the page exactly: a page of 800 by 600 whose top left corner is at 300, 120 on the screen
// gives the rectangle 300, 120, 800, 600. These are screen coordinates, so the loading widget has
// to be a top-level window.
void ZDrovBrowserPageBase::updateLoadingWidgetPos()
{
    QWidget *widget = m_loadingPolicy.loadingWidget;
    if (!m_loadingPolicy.enableShow || !widget)
        return;
    widget->setGeometry(QRect(mapToGlobal(QPoint(0, 0)), size()));
    widget->show();
}
