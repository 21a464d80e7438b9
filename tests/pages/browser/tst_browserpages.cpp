/*
 * Drives a browser page, its sub pages and its tab menus with a fake browser widget, without a web
 * engine. Loading a page sends a request through the page's creator to the registered factory. The
 * fake factory only notes it, and a test plays the answer by emitting createSucceeded on that
 * creator with a FakeBrowser. The fake logs the calls it gets as text, so a test can compare both
 * what was asked and in which order. Tests that need a tab open a window, add the page, initialise
 * it, open its document and then wait for the tab. The application object is shared, so a test
 * that switches on its app platform switches it off again.
 */
#include "backup/zdrovworkarearecords.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/izcloudchannel.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "os/opener.h"
#include "pages/browser/zdrovbrowserfactory.h"
#include "pages/browser/zdrovbrowserpagebase.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowsertabdelegate.h"
#include "pages/model/zdrovsubpages.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/menus/zdrovtabwebappmenu.h"
#include "tabs/tab/zdrovtab.h"
#include "zrt/zcc.h"

#include <QCloseEvent>
#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Gives the icon one square pixmap per side, so that availableSizes() reports the sides asked for.
// An empty list leaves a null icon, which the favicon tests use as the case without sizes.
QIcon iconOfSizes(const QList<int> &sides)
{
    QIcon icon;
    for (int side : sides) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::red);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Keeps the calls that the shell sends to the cloud service.
struct RecordingChannel : IZCloudChannel
{
    // The list belongs to the caller and must outlive the channel, which keeps only the pointer
    // and appends to it on each call.
    explicit RecordingChannel(QStringList *calls)
        : calls(calls)
    {
    }

    // Logs the method, a space and the argument's strings joined by spaces, so a test can split
    // the entry at its first space. The result is the number of calls so far, "1" for the first
    // and "2" for the second, so no two calls on one list get the same answer.
    QString call(const QString &method, const QVariant &argument, QObject *, const QString &) override
    {
        calls->append(method + ' ' + argument.toStringList().join(' '));
        return QString::number(calls->size());
    }

    QStringList *calls;
};

} // namespace

// A browser widget that records what the page asks of it.
class FakeBrowser : public ZDrovBrowserWidgetBase
{
    Q_OBJECT

public:
    using ZDrovBrowserWidgetBase::ZDrovBrowserWidgetBase;

    // A bool goes through arg() as a number, so true is logged as 1 and false as 0. The expected
    // strings in the tests depend on this.
    void finishSetup(bool start) override { calls << QString("finishSetup %1").arg(start); }
    QString currentUrl() const override { return url; }
    void reload() override { calls << "reload"; }
    QList<QIcon> favicons() const override { return icons; }
    QIcon loadingIcon() const override { return {}; }
    QString newPageUrl() const override { return {}; }
    bool isFastLinkEnabled() const override { return true; }
    QObject *scriptObject() const override { return nullptr; }
    ZDrovPage *addPage(const QUrl &) override { return nullptr; }
    ZxWebViewContainer *webViewContainer() const override { return nullptr; }
    void beginSetup(bool start) override { calls << QString("beginSetup %1").arg(start); }
    void setBrowserFlag(int flag, bool on) override { calls << QString("flag %1 %2").arg(flag).arg(on); }
    // Answers from closeAllowed and logs nothing. Only acceptClose leaves a trace, so a test that
    // wants to know whether the close went through looks for that entry.
    bool queryClose() override { return closeAllowed; }
    void acceptClose() override { calls << "acceptClose"; }
    bool isReusable() const override { return false; }
    void handleWindowDestroying() override {}
    void subPageActivated() override {}
    int browserType() const override { return 0; }
    void setCookie(const QString &, const QNetworkCookie &, const CookieCallback &) override {}
    QString appId() const override { return {}; }
    void activatePepflashPlayer() override { calls << "activatePepflashPlayer"; }
    void setPageMode(bool pageMode) override { calls << QString("setPageMode %1").arg(pageMode); }
    void onMenuItemTriggered(const QString &) override {}
    void notifyTabPanelEvent(const QString &) override {}

    // Holds the logged calls in the order they came. Tests clear it after the setup when only
    // later calls matter.
    QStringList calls;
    QString url;
    QList<QIcon> icons;
    bool closeAllowed = true;
};

// Stands in for the browser module's factory: it records the requests and answers none.
class FakeFactory : public QObject
{
    Q_OBJECT

public:
    // Q_INVOKABLE puts the method into the meta-object, where it can be found by name on a plain
    // QObject. The name and the parameter types are therefore part of the contract: a mismatch
    // shows at run time, not when compiling. A request is logged as type, extra, app id and flag,
    // for example "2 extra app 1".
    Q_INVOKABLE void createDrovBrowserWidgetAsync(QWidget *parent, ZDrovBrowserCreator *creator, int type,
                                                  const QString &extra, const QString &appId, int flag)
    {
        Q_UNUSED(parent)
        requests << QString("%1 %2 %3 %4").arg(type).arg(extra, appId).arg(flag);
        lastCreator = creator;
    }

    // A creator that dies tells the factory, which then drops its answer.
    Q_INVOKABLE void removeCreator(ZDrovBrowserCreator *creator)
    {
        // Only the latest creator is remembered, so the removal of an earlier one must leave the
        // pointer alone.
        if (creator == lastCreator)
            lastCreator = nullptr;
    }

    QStringList requests;
    ZDrovBrowserCreator *lastCreator = nullptr;
};

// A page with a fixed app id and extra text, which the expected factory requests repeat. It asks
// for the flash player so that its activation leaves something to see: an activatePepflashPlayer
// entry in the fake browser's calls.
class FlashPage : public ZDrovBrowserPageBase
{
    Q_OBJECT

public:
    FlashPage(QWidget *parent, ZDrovBrowserType::BrowserType type = ZDrovBrowserType::Plain)
        : ZDrovBrowserPageBase(parent, "app", type, "extra", ZxJsApiHandlerObject)
    {
        setNeedPepflashPlayer(true);
    }

    WidgetType type() const override { return pageBrowser; }
    QString getPageTitle() const override { return "Web"; }

    // Plays the widget's report that a load has begun. The argument is null, so whatever handles
    // the signal in these tests has to do without it.
    void emitLoadStart(ZDrovBrowserWidgetBase *widget) { emit widget->loadStart(nullptr); }
};

// Makes the inherited close query callable with an event that the test owns, so the test can read
// the accepted state afterwards.
class ProbeSubPage : public ZDrovBrowserSubPage
{
public:
    using ZDrovBrowserSubPage::ZDrovBrowserSubPage;
    void query(QEvent *event) { queryCloseEvent(event); }
};

// A browser page of any type, whose sub page names a web app.
class TypedPage : public FlashPage
{
    Q_OBJECT

public:
    // While the FlashPage part is being built, type() still answers pageBrowser, because C++ does
    // not dispatch to a class whose constructor has not started. The given type counts only from
    // this constructor on.
    TypedPage(QWidget *parent, WidgetType type)
        : FlashPage(parent)
        , m_type(type)
    {
    }

    WidgetType type() const override { return m_type; }

private:
    WidgetType m_type;
};

// Its id is the one that Apps::getApp knows, which is how the sub page comes to have a web app
// title.
class WebAppSubPage : public ZDrovBrowserSubPage
{
public:
    using ZDrovBrowserSubPage::ZDrovBrowserSubPage;
    QString id() const override { return "notes-app"; }
};

// An app platform that knows one web app.
class Apps : public ZAppMgr
{
public:
    ZAppRunner *getAppRunner() const override { return nullptr; }
    bool isLoaded() const override { return true; }
    void setupIconLoader() override {}
    QIcon bindIconColor(const QIcon &icon, const QString &) const override { return icon; }
    // Builds a new object at each successful lookup, so a changed title takes effect the next time
    // the app is asked for. The object stays owned by this class, and the next successful lookup
    // replaces it, so a caller must not keep the pointer. The members are mutable or only read
    // because the lookup is const. Any id but the known one gives null.
    ZAppObj *getApp(const QString &appId) const override
    {
        if (appId != "notes-app")
            return nullptr;
        app = std::make_unique<ZAppObj>(appId, QVariantMap{{"properties", QVariantMap{{"webappTitle", title}}}}, "");
        return app.get();
    }

    QString title = "Notes";
    mutable std::unique_ptr<ZAppObj> app;
};

// Lets a test choose between an application with an app platform and one without. The switch
// starts off, so getAppMgr() returns null unless a test turns it on.
class AppsApplication : public test::ShellApplication
{
public:
    using test::ShellApplication::ShellApplication;
    ZAppMgr *getAppMgr() const override { return withApps ? &apps : nullptr; }

    mutable Apps apps;
    bool withApps = false;
};

// Takes over the close question from the browser. Its queryClose is invokable by name, so a sub
// page can be given it as a plain QObject, and the answer is whatever the test has set.
class HandleObject : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool queryClose(ZDrovSubPage *, QEvent *) { return answer; }
    bool answer = true;
};

class TestBrowserPages : public QObject
{
    Q_OBJECT

private slots:
    // The forms go through the cloud service rather than the account SDK; read once per process.
    void initTestCase() { ZCCCommonSettings().setValue("usingZalsidEnabled", false); }

    // QtTest runs init and cleanup around every test function and every data row, so each starts
    // with the factory registered and an empty request list. Clearing is needed because one
    // m_factory serves the whole run.
    void init() { ZDrovBrowserFactory::registerFactory(&m_factory); }
    void cleanup()
    {
        ZDrovBrowserFactory::unregisterFactory();
        m_factory.requests.clear();
    }

    // The expected text is type, extra, app id and flag. The two spaces in "0  app 1" enclose an
    // empty extra: the plain type does not pass on the page's extra text, while the app type does.
    void firstLoadAsksTheModuleOnce_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("request");
        QTest::newRow("plain") << int(ZDrovBrowserType::Plain) << "0  app 1";
        QTest::newRow("app") << int(ZDrovBrowserType::App) << "2 extra app 1";
    }
    // The second load comes while the first request is still unanswered and must not ask again.
    // Comparing the whole list with a single entry catches both a missing and a repeated request.
    void firstLoadAsksTheModuleOnce()
    {
        QFETCH(int, type);
        QFETCH(QString, request);
        FlashPage page(nullptr, ZDrovBrowserType::BrowserType(type));
        page.load();
        page.load();
        QCOMPARE(m_factory.requests, QStringList{request});
        // The creator given to the factory is the page's own, so emitting on getCreator() in the
        // other tests is the same as the factory answering.
        QCOMPARE(m_factory.lastCreator, &page.getCreator());
    }

    void answerWiresTheWidgetInOrder()
    {
        FlashPage page(nullptr);
        page.load();
        // The page is the parent and deletes the widget with itself.
        auto *browser = new FakeBrowser(&page);
        emit page.getCreator().createSucceeded(browser);
        QCOMPARE(page.browser(), browser);
        // The whole list is compared, so an added, dropped or reordered call fails the test. The
        // page mode comes first, and the two flags are set between beginSetup and finishSetup.
        QCOMPARE(browser->calls,
                 (QStringList{"setPageMode 1", "beginSetup 0", "flag 32 0", "flag 16384 1", "finishSetup 1"}));
    }

    // Creation has to be ruled out before load(), which then sends no request. Even if a widget
    // arrives afterwards and the page is activated, the start of a load must not set off any call
    // on it.
    void avoidedCreationAsksNothingAndIgnoresLoadStarts()
    {
        FlashPage page(nullptr);
        page.avoidCreatingBrowser();
        page.load();
        QVERIFY(m_factory.requests.isEmpty());
        auto *browser = new FakeBrowser(&page);
        emit page.getCreator().createSucceeded(browser);
        page.pageActivated(0, 0, false);
        // Drops what the setup and the activation logged, so that the final check sees only the
        // effect of the load start.
        browser->calls.clear();
        page.emitLoadStart(browser);
        QVERIFY(browser->calls.isEmpty());
    }

    // An activation that finds no browser is kept as pending and carried out at the browser's
    // first load start. After that it counts as done: a second load start and a second activation
    // add nothing, so the log holds one activatePepflashPlayer and not two or three.
    void activationBeforeTheBrowserRunsOnceAtLoadStart()
    {
        FlashPage page(nullptr);
        page.load();
        page.pageActivated(0, 0, false);
        QVERIFY(page.isActivationPending());
        auto *browser = new FakeBrowser(&page);
        emit page.getCreator().createSucceeded(browser);
        browser->calls.clear();

        page.emitLoadStart(browser);
        QVERIFY(!page.isActivationPending());
        QVERIFY(page.isActivationDone());
        page.emitLoadStart(browser);
        page.pageActivated(0, 0, false);
        QCOMPARE(browser->calls, QStringList{"activatePepflashPlayer"});
    }

    // The sub page exists before its browser here, so this also covers the handover: once the
    // creator reports success, the sub page returns the same widget and follows its title.
    void titleAndIconReachTheTab()
    {
        const test::TabbedWindow window;
        auto *page = new FlashPage(window->centralArea());
        window->centralArea()->addPage(page);
        page->init({});
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        ZDrovSubPage *subPage = page->initialSubPage();
        QVERIFY(qobject_cast<ZDrovBrowserSubPage *>(subPage));
        auto *browser = new FakeBrowser(page);
        emit page->getCreator().createSucceeded(browser);
        QCOMPARE(static_cast<ZDrovBrowserSubPage *>(subPage)->getBrowser(), browser);

        emit browser->titleChanged("Hello");
        QCOMPARE(subPage->windowTitle(), QString("Hello"));
        // An empty title is ignored, and the tab keeps the last one it was given.
        emit browser->titleChanged(QString());
        QCOMPARE(subPage->windowTitle(), QString("Hello"));
    }

    // Deletes the widget while the sub page still refers to it. The sub page must then report no
    // browser and an empty address, and must refuse the fast link info instead of reaching for the
    // deleted widget. The widget has no parent because the test deletes it itself.
    void subPageForgetsAClosedBrowser()
    {
        ZDrovSubPages list(nullptr, nullptr);
        auto *browser = new FakeBrowser;
        browser->url = "http://127.0.0.1/a";
        ZDrovBrowserSubPage subPage(&list, browser);
        QCOMPARE(subPage.getBrowserUrl(), browser->url);
        delete browser;
        QVERIFY(!subPage.getBrowser());
        QVERIFY(subPage.getBrowserUrl().isEmpty());
        QVariantMap info;
        QVERIFY(!subPage.getPageFastLinkInfo(info));
    }

    // The loose sub page stands outside any window and refuses, both for a null item and for a
    // real one, which it must leave without extra data. The second sub page has a tab, so the item
    // is filled and the browser's address is added to it.
    void recoverItemOnlyAfterTheBaseFilledIt()
    {
        FakeBrowser browser;
        browser.url = "http://127.0.0.1/a";
        ZDrovSubPages list(nullptr, nullptr);
        ZDrovBrowserSubPage loose(&list, &browser);
        QVERIFY(!loose.getWorkAreaRecoverItem(nullptr));
        ZDrovWorkAreaRecoverItem refused;
        QVERIFY(!loose.getWorkAreaRecoverItem(&refused));
        QVERIFY(refused.extraData.isEmpty());

        const test::TabbedWindow window;
        auto *page = new FlashPage(window->centralArea());
        window->centralArea()->addPage(page);
        page->init({});
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        auto *subPage = static_cast<ZDrovBrowserSubPage *>(page->initialSubPage());
        // The tab appears some time after newDocument, so the test has to let the event loop run
        // until it is there.
        QVERIFY(QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, test::Patience));
        auto *tabBrowser = new FakeBrowser(page);
        tabBrowser->url = "http://127.0.0.1/b";
        emit page->getCreator().createSucceeded(tabBrowser);

        ZDrovWorkAreaRecoverItem item;
        QVERIFY(subPage->getWorkAreaRecoverItem(&item));
        QCOMPARE(item.extraData.value("url").toString(), tabBrowser->url);
        QVERIFY(!item.extraData.contains("NeedSkipRecover"));
        // The mark is a dynamic property of the page and reaches the item only when set. A fresh
        // item is used for the second reading, so nothing from the first can make the check pass.
        page->setProperty("NeedSkipRecover", true);
        ZDrovWorkAreaRecoverItem skipped;
        QVERIFY(subPage->getWorkAreaRecoverItem(&skipped));
        QCOMPARE(skipped.extraData.value("NeedSkipRecover"), QVariant(true));
    }

    // Each row names who is asked and what the answer is. The event's final state must equal the
    // answer in all four cases.
    void closeIsTheBrowsersOrTheHandleObjectsToRefuse_data()
    {
        QTest::addColumn<bool>("withHandle");
        QTest::addColumn<bool>("agree");
        QTest::newRow("browser agrees") << false << true;
        QTest::newRow("browser refuses") << false << false;
        QTest::newRow("handle agrees") << true << true;
        QTest::newRow("handle refuses") << true << false;
    }
    void closeIsTheBrowsersOrTheHandleObjectsToRefuse()
    {
        QFETCH(bool, withHandle);
        QFETCH(bool, agree);
        ZDrovSubPages list(nullptr, nullptr);
        FakeBrowser browser;
        HandleObject handle;
        ProbeSubPage subPage(&list, &browser);
        // With a handle object, the browser is set to the opposite answer, so asking the wrong one
        // would turn the result. In "handle agrees" the handle says true and closeAllowed is
        // false, and the event must still end up accepted.
        if (withHandle) {
            handle.answer = agree;
            // The browser's own answer is then not asked.
            browser.closeAllowed = !agree;
            subPage.setBrowserHandleObject(&handle);
        } else {
            browser.closeAllowed = agree;
        }
        QCloseEvent event;
        // Starts from an accepted event, so a refusal shows only if the query itself changes the
        // state.
        event.accept();
        subPage.query(&event);
        QCOMPARE(event.isAccepted(), agree);
        // The browser is told of the close only when it goes ahead; after a refusal no acceptClose
        // may be logged.
        QCOMPARE(browser.calls.contains("acceptClose"), agree);
    }

    // A handle object that gives no answer still stands in for the browser, which is not asked.
    void aSilentHandleObjectLetsTheTabClose()
    {
        ZDrovSubPages list(nullptr, nullptr);
        FakeBrowser browser;
        browser.closeAllowed = false;
        // Unlike HandleObject, a plain QObject has no queryClose to invoke.
        QObject silent;
        ProbeSubPage subPage(&list, &browser);
        subPage.setBrowserHandleObject(&silent);
        QCloseEvent event;
        event.accept();
        subPage.query(&event);
        QVERIFY(event.isAccepted());
        QVERIFY(browser.calls.contains("acceptClose"));
    }

    // An exact size wins over larger ones. Without one, the largest size above the target is
    // taken, not the nearest: for 20 out of 16, 32 and 48 it is 48, not 32. A best of 0 means that
    // nothing fits.
    void bestFaviconSize_data()
    {
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("best");
        QTest::newRow("exact wins") << QList<int>{16, 32, 48} << 16 << 16;
        QTest::newRow("largest above") << QList<int>{16, 32, 48} << 20 << 48;
        QTest::newRow("none above") << QList<int>{16} << 20 << 0;
        QTest::newRow("no sizes") << QList<int>{} << 16 << 0;
    }
    void bestFaviconSize()
    {
        QFETCH(QList<int>, sides);
        QFETCH(int, target);
        QFETCH(int, best);
        QIcon out;
        // The second icon, with its 64 pixels, is there to be passed over. With a target of 20 and
        // a first icon of only 16, the 64 would fit, yet the expected result is that nothing is
        // found: the first icon alone decides.
        const bool found =
            ZDrovBrowserTabDelegate::gainBestFavIcon({iconOfSizes(sides), iconOfSizes({64})}, out, {target, target});
        QCOMPARE(found, best > 0);
        // The out icon is checked only after a hit, as the expected side is otherwise 0.
        if (found)
            QCOMPARE(out.availableSizes().value(0), QSize(best, best));
    }

    // A lone 16 pixel favicon has no size fit for a target of 20, as in the "none above" row, so
    // the tab gets that picture scaled up to 20. A delegate without a browser has no picture to
    // scale and returns a null icon.
    void tabIconFallsBackToTheScaledFirstImage()
    {
        FakeBrowser browser;
        browser.icons = {iconOfSizes({16})};
        QWidget host;
        ZDrovBrowserTabDelegate delegate(&host, &host, &browser);
        QCOMPARE(delegate.getBrowserFavIcon({20, 20}).availableSizes().value(0), QSize(20, 20));
        QVERIFY(ZDrovBrowserTabDelegate(&host, &host, nullptr).getBrowserFavIcon({16, 16}).isNull());
    }

    // The template mall and store give their tabs their own items, and none of a web page's.
    void mallAndStoreTabsFillTheirOwnMenus_data()
    {
        // Lists the actions that must be missing for each page type, by object name. Both types
        // lack the refresh item, and the store lacks the stand-alone window item as well.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("mall") << int(ZDrovPluginWidget::pagePlexa) << QStringList{"refreshPageAction"};
        QTest::newRow("store") << int(ZDrovPluginWidget::pageTempleteShop)
                               << QStringList{"refreshPageAction", "standAloneWindowAction"};
    }
    void mallAndStoreTabsFillTheirOwnMenus()
    {
        QFETCH(int, type);
        QFETCH(QStringList, absent);
        const test::TabbedWindow window;
        auto *page = new TypedPage(window->centralArea(), ZDrovPluginWidget::WidgetType(type));
        window->centralArea()->addPage(page);
        page->init({});
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        ZDrovSubPage *subPage = page->initialSubPage();
        QVERIFY(QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, test::Patience));
        emit page->getCreator().createSucceeded(new FakeBrowser(page));

        ZDrovTabMenu menu(nullptr, subPage->getTab());
        subPage->attachContextMenuActions(&menu);
        // Makes sure that the menu was filled at all; the checks for missing items would also pass
        // on an empty menu. Either name will do, since the item may offer to fix the tab or to
        // undo that.
        QVERIFY(menu.findChild<QObject *>("fixedAction") || menu.findChild<QObject *>("cancelFixedAction"));
        for (const QString &name : absent)
            QVERIFY2(!menu.findChild<QObject *>(name), qPrintable(name));
    }

    // Asks three times: with no app platform, with one that knows the id, and for a sub page whose
    // id it does not know. Only the second gives a title. The others give an empty string, so a
    // null platform and a null app must both be handled.
    void webAppTitleIsTheAppPlatforms()
    {
        ZDrovSubPages list(nullptr, nullptr);
        WebAppSubPage subPage(&list, nullptr);
        // The cast holds because the main macro at the end runs these tests under AppsApplication.
        auto *application = static_cast<AppsApplication *>(drovApp);
        QCOMPARE(subPage.webAppTitle(), QString());
        application->withApps = true;
        QCOMPARE(subPage.webAppTitle(), "Notes");
        ProbeSubPage unknown(&list, nullptr);
        QCOMPARE(unknown.webAppTitle(), QString());
        // The application object outlives this test, so the platform is switched off again for the
        // tests that follow.
        application->withApps = false;
    }

    // Triggers the feedback and report actions as a logged-in user and reads the addresses that
    // reach the cloud service. The first tab shows an ordinary page with a browser, the second a
    // web app, whose title goes into the report form.
    void webAppFormsCarryEachValueWholeAndNoLoginKey()
    {
        // Both form addresses start with this server entry, so it has to be in place before the
        // actions are triggered.
        test::setSwitches({{"Servers", QJsonObject{{"qaardo", "https://qa.test"}}}});
        QStringList &opened = m_opened;
        // Replaces the opener for the length of the test and keeps the earlier one for the end.
        // Returning true claims that the target was opened; since the cloud service does the
        // opening here, the list is expected to stay empty.
        const os::Opener before = os::setOpener([&opened](const QString &target) {
            opened << target;
            return true;
        });
        const test::TabbedWindow window;
        auto *page = new FlashPage(window->centralArea());
        window->centralArea()->addPage(page);
        page->init({});
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        ZDrovSubPage *subPage = page->initialSubPage();
        QVERIFY(QTest::qWaitFor([subPage] { return subPage->getTab() != nullptr; }, test::Patience));
        auto *browser = new FakeBrowser(page);
        emit page->getCreator().createSucceeded(browser);
        // This sub page has no browser of its own. It is added to the page's list and also to the
        // central area's, and the test then waits until it has a tab for its menu.
        auto *webApp = new WebAppSubPage(page->subPages(), nullptr);
        page->subPages()->addSubPage(webApp);
        window->centralArea()->subPages()->addSubPage(webApp, ZDrovPage::ActivateLast, nullptr);
        QVERIFY(QTest::qWaitFor([webApp] { return webApp->getTab() != nullptr; }, test::Patience));

        ZDrovCloudSvrProxy *service = drovApp->cloudService();
        QVERIFY(service);
        QStringList &calls = m_cloudCalls;
        // The service takes over the channel, but the list that the channel writes to remains with
        // the test object.
        service->setChannel(std::make_unique<RecordingChannel>(&calls));
        ZLumoIpcLoginCache login;
        login.isLogined = true;
        login.userID = "7";
        // A recognisable value, so that a search of the logged address shows whether the key got
        // into it.
        login.ardoKey = "secret-key";
        service->setLoginInfo(login);

        ZDrovTabWebAppMenu menu(nullptr, subPage->getTab());
        menu.addRefreshAction();
        menu.addFeedBackAction();
        menu.addReportAction();
        menu.findChild<QAction *>("refreshAction")->trigger();
        // filter() picks the entries that contain "reload", so the setup calls already in the log
        // do not matter.
        QCOMPARE(browser->calls.filter("reload"), QStringList{"reload"});

        // Logged in, the cloud service opens the form and logs the user in itself: the login's key, a secret, is
        // not in the address.
        menu.findChild<QAction *>("feedbackAction")->trigger();
        QCOMPARE(calls.size(), 1);
        QVERIFY2(calls[0].startsWith("openVipAutoLoginUrl https://qa.test/feedback/front?product_name="),
                 qPrintable(calls[0]));
        QVERIFY(!calls[0].contains("ardoid") && !calls[0].contains("secret-key"));
        QVERIFY(opened.isEmpty());

        // Each value stays whole, whatever it holds.
        auto *application = static_cast<AppsApplication *>(drovApp);
        application->withApps = true;
        // Holds the characters that mean something in a query: & separates items, = splits name
        // from value, # starts the fragment and + can be read as a space. The literal %26 shows
        // whether the percent sign itself is encoded: it must travel as %2526, or it would come
        // back as &.
        application->apps.title = "Notes & co=1 %26 #top 100%+";
        ZDrovTabWebAppMenu appMenu(nullptr, webApp->getTab());
        appMenu.addReportAction();
        appMenu.findChild<QAction *>("reportAction")->trigger();
        application->withApps = false;
        application->apps.title = "Notes";
        QCOMPARE(calls.size(), 2);
        // Cuts off the method name and keeps everything after the first space, so an unencoded
        // space in the address would stay visible.
        const QString address = calls[1].section(' ', 1);
        QVERIFY2(address.startsWith("https://qa.test/report/front?product_name="), qPrintable(calls[1]));
        // The query is taken fully encoded, so that it is split only at real separators and each
        // value is decoded once, when it is read.
        const QUrlQuery query(QUrl(address).query(QUrl::FullyEncoded));
        // An unescaped & in the title would add an item and an unescaped # would cut off those
        // after it, so the count checks the encoding from both sides.
        QCOMPARE(query.queryItems().size(), 5);
        QCOMPARE(query.queryItemValue("product_name", QUrl::FullyDecoded), "Notes & co=1 %26 #top 100%+");
        QCOMPARE(query.queryItemValue("app_type"), "client");
        QVERIFY(!address.contains("ardoid"));
        // Puts the earlier opener back, since the replacement is not tied to this test's scope.
        os::setOpener(before);
    }

private:
    // One factory serves all tests, and the pages' creators reach it through its registration in
    // init().
    FakeFactory m_factory;
    // They outlive the windows of a test, which may still call the service or the opener as they close.
    QStringList m_cloudCalls;
    QStringList m_opened;
};

DROV_APP_TEST_MAIN(TestBrowserPages, AppsApplication)
#include "tst_browserpages.moc"
