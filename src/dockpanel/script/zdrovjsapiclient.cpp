/*
 * Makes and activates browser pages in main windows, and passes clicks on promotion tabs back to
 * script. Both ways of making a browser go through createJsapiBrowserPage, which needs a script
 * core, a current window and its central area. The overload that takes arguments builds the
 * browser and shows its sub page at once, while the one that takes a widget leaves that to
 * ShowBrowser. Promotion tabs share m_fakeTabCallbacks, which maps a tab's id to the function to
 * call and its context.
 */
#include "zdrovjsapiclient.h"

#include "app/zdrovapplication.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/web/zxjsapibrowserwidget.h"
#include "mainwindow/window/scriptpagekey.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/jsapiviewmaker.h"
#include "pages/browser/zdrovjsapibrowserpage.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "tabbar/common/zdrovtabbar.h"
#include "zdrovapplicationjsobject.h"
#include "zdrovlocalhandler.h"

#include <QHBoxLayout>
#include <QJsonDocument>

namespace {

constexpr char WinIdKey[] = "jsApiBrowserPageWinId";
constexpr char CloseAction[] = "close";
// The flags with which a stored page function is called back: one result argument, in its own context.
constexpr int InvokeFlags = 1;

// Null without an application object or a current window, so callers test the area alone.
ZDrovCentralArea *currentCentralArea()
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    return window ? window->centralArea() : nullptr;
}

// The script-API page takes its browser through a method of its own.
void hand(ZDrovPage *page, QWidget *browser)
{
    if (auto *scriptPage = qobject_cast<ZDrovJsapiBrowserPage *>(page))
        scriptPage->setBrowser(browser);
}

// The platform's script-API browser widget for a page, showing that address; a plug-in's own cookies when asked.
QWidget *makeJsapiBrowserWidget(ZDrovPage *page, const QVariantMap &args)
{
    auto *browser = new ZxJsapiBrowserWidget(page);
    page->layout()->addWidget(browser);
    hand(page, browser);
    browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The plug-in name and the cookie switch are set before the address, so that they are in place
    // when the page starts to load.
    if (args.value("usecookie").toBool()) {
        browser->setPluginName(args.value("pluginName").toString());
        browser->SetUseCookie(true);
    }
    browser->setUrl(args.value("url").toString());
    return browser;
}

} // namespace

void ZCoreJsApiClient::InitZalJsCore()
{
    // Only a core that was obtained ends the setup: after a null answer m_core stays null and the
    // next call tries again. m_core is set before InitJsapiRoot because the override registers its
    // object through it, and the override tests for null because it is called either way.
    if (m_core)
        return;
    m_core = dozovov::GetZALJSCore();
    InitJsapiRoot();
}

IZJSApiEvent *ZCoreJsApiClient::GetApiEventMgr(const QString &objectName) const
{
    return m_core ? m_core->apiEvent(objectName) : nullptr;
}

void ZCoreJsApiClient::onAppAboutToQuit() {}

ZDrovJsApiClient::ZDrovJsApiClient(QObject *parent)
    : QObject(parent)
{
    // The platform's script web widgets, which pages reach through this client, get their views from the module.
    ensureJsApiViewMaker();
}

ZDrovJsApiClient::~ZDrovJsApiClient()
{
    m_fakeTabCallbacks.clear();
    // The pointer is declared in the base class, but this class creates the handler and so must
    // delete it. Deleting null, when no handler was ever asked for, does nothing.
    delete m_localHandler;
}

IZJSLocalHandler *ZDrovJsApiClient::GetLocalHandler()
{
    // Made on the first request; later calls get the same handler, which the client keeps until
    // its destructor.
    if (!m_localHandler)
        m_localHandler = new ZDrovLocalHandler;
    return m_localHandler;
}

void ZDrovJsApiClient::InitJsapiRoot()
{
    if (m_core)
        m_core->registerObject(describeApplicationRoot());
}

void ZDrovJsApiClient::onAppAboutToQuit()
{
    ZCoreJsApiClient::onAppAboutToQuit();
}

ZDrovPage *ZDrovJsApiClient::createJsapiBrowserPage(IZALJSCore *core, const QVariantMap &args)
{
    // The core serves only as a condition here: without one no page is made, even when there is a
    // window.
    ZDrovCentralArea *area = core && drovApp ? currentCentralArea() : nullptr;
    ZDrovPage *page = area ? area->addPage(ZDrovPluginWidget::pageJsapiBrowser, QString(), {}) : nullptr;
    if (!page)
        return nullptr;
    const QVariantMap properties = args.value("pageProperty").toMap();
    // The properties are set before the sub page is created, so createSubPage already finds them
    // on the page.
    for (auto property = properties.cbegin(); property != properties.cend(); ++property)
        page->setProperty(property.key().toUtf8().constData(), property.value());
    if (ZDrovSubPage *subPage = page->createSubPage(page->subPages()))
        page->subPages()->addSubPage(subPage);
    // makeJsapiBrowserWidget and placeBrowser both add to page->layout() without a test, so the
    // layout must exist before either runs. The zero margins let the browser fill the page.
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

void ZDrovJsApiClient::placeBrowser(ZDrovPage *page, QWidget *browser)
{
    browser->setParent(page);
    page->layout()->addWidget(browser);
    hand(page, browser);
    browser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool ZDrovJsApiClient::CreateBrowser(const QVariantMap &args, qint64 *winId)
{
    ZDrovCentralArea *area = drovApp ? currentCentralArea() : nullptr;
    // Only the client's own core is used, so this fails until InitZalJsCore has obtained one. The
    // widget overload falls back to the global core instead.
    ZDrovPage *page = area ? createJsapiBrowserPage(zalJsCore(), args) : nullptr;
    if (!page)
        return false;
    if (ZDrovSubPage *subPage = page->subPages()->currentSubPage()) {
        // The sub page joins the area first and is activated second, the same order as in
        // ShowBrowser.
        area->subPages()->addSubPage(subPage, ZDrovPage::ActivateLast, nullptr);
        subPage->activate(QString(), true);
    }
    makeJsapiBrowserWidget(page, args)->show();
    // This key is the number that a page later sends as "jsApiBrowserPageWinId" to have the
    // browser activated.
    if (winId)
        *winId = scriptPageKey(page);
    return true;
}

bool ZDrovJsApiClient::ActivateBrowser(const QVariantMap &args)
{
    // A missing key would otherwise read as 0 and be looked up like a real id.
    if (!args.contains(WinIdKey))
        return false;
    const qint64 id = args.value(WinIdKey).toLongLong();
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;
    // True means that there was a window to bring forward; whether the area knew the id is not
    // reported.
    area->activateJSApiBrowserPage(id);
    window->showToFront(true, true, false);
    return true;
}

QWidget *ZDrovJsApiClient::CreateBrowser(QWidget *browser)
{
    if (!browser)
        return nullptr;
    // The sub page is not added to the area here. When no page can be made the result is null and
    // the browser keeps its parent.
    ZDrovPage *page = createJsapiBrowserPage(zalJsCore() ? zalJsCore() : dozovov::GetZALJSCore(), {});
    if (page)
        placeBrowser(page, browser);
    return page;
}

bool ZDrovJsApiClient::ShowBrowser(QWidget *widget)
{
    auto *page = qobject_cast<ZDrovPage *>(widget);
    ZDrovCentralArea *area = page ? page->centralArea() : nullptr;
    if (!area)
        return false;
    if (ZDrovSubPage *subPage = page->subPages()->currentSubPage()) {
        // Showing a page twice must not add its sub page twice; the second call only activates it.
        if (!area->subPages()->hasSubPage(subPage))
            area->subPages()->addSubPage(subPage, ZDrovPage::ActivateLast, nullptr);
        subPage->activate(QString(), true);
    }
    return true;
}

bool ZDrovJsApiClient::HideBrowser(QWidget *widget)
{
    auto *page = qobject_cast<ZDrovPage *>(widget);
    ZDrovCentralArea *area = page ? page->centralArea() : nullptr;
    if (!area)
        return false;
    ZDrovSubPage *subPage = page->subPages()->currentSubPage();
    // Hiding a sub page that the area does not hold changes nothing and still returns true.
    if (subPage && area->subPages()->hasSubPage(subPage))
        area->subPages()->removeSubPage(subPage);
    return true;
}

bool ZDrovJsApiClient::ActivateBrowser(QWidget *widget)
{
    auto *page = qobject_cast<ZDrovPage *>(widget);
    // The window is the one that holds the page, which need not be the current one.
    ZDrovMainWindow *window = page ? ZDrovApplication::findRelativeDrovMainWindow(page) : nullptr;
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return false;
    area->activateJSApiBrowserPage(scriptPageKey(page));
    window->showToFront(true, true, false);
    return true;
}

bool ZDrovJsApiClient::createDrovFakeTab(const QVariantMap &args, const JSContextEnv &context,
                                         const ZJSVariant &callback)
{
    ZDrovMainWindow *window = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    ZDrovTabBar *tabBar = window ? window->tabBar() : nullptr;
    const QString id = args.value("id").toString();
    if (!tabBar || id.isEmpty())
        return false;
    // The callback is stored before the tab is made, so that a click finds it from the start. A
    // second call with the same id replaces the earlier callback.
    m_fakeTabCallbacks.insert(id, {callback, context});
    // Each new tab comes through here with what may be the same bar. Without the unique
    // connection, three tabs on one bar would make a single click call back three times.
    connect(tabBar, &ZDrovTabBar::promotionTabClicked, this, &ZDrovJsApiClient::onPromotionTabClicked,
            Qt::UniqueConnection);
    return tabBar->createPromotionTab(args);
}

void ZDrovJsApiClient::onPromotionTabClicked(const QVariantMap &info)
{
    const QString id = info.value("id").toString();
    const auto found = m_fakeTabCallbacks.constFind(id);
    // Clicks on tabs that were not registered through this client, or whose entry is gone, end
    // here.
    if (id.isEmpty() || found == m_fakeTabCallbacks.constEnd())
        return;
    const QString data = QString::fromUtf8(QJsonDocument::fromVariant(info).toJson(QJsonDocument::Compact));
    ZJSVariant answer;
    ZJSApiUtil::setRetVal(answer, ZJSApiUtil::StatusTrue, QString(), data);
    IZALJSCore *core = zalJsCore() ? zalJsCore() : dozovov::GetZALJSCore();
    if (IZJSFunctionInvoker *invoker = core ? core->functionInvoker() : nullptr)
        invoker->invokeFunction(found->context, found->callback, {answer}, InvokeFlags, 0, 0);
    // The page hears of the close first; only then is its callback dropped, since the call above
    // still reads it through the iterator.
    if (info.value("action").toString().compare(CloseAction, Qt::CaseInsensitive) == 0)
        m_fakeTabCallbacks.remove(id);
}
