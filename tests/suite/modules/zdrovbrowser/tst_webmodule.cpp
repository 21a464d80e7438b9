/*
 * Loads small pages from a local server in the shell's browser widgets, browser pages and tab
 * widgets, and checks what script in them can reach. initTestCase sets the switches and the
 * trusted origin, adds the pages to the server and registers a script object named "Application",
 * all before the first browser is made. A page's script calls the shell and writes the answer into
 * its title, which the test reads back through loadedTitle or a wait on the tab's title. The same
 * path can be loaded from a trusted and from a foreign address, so a pair of rows differs in
 * origin alone. The remaining tests cover cookies, script dialogs, idle timers, a load that times
 * out and a killed render process.
 */
#include "app/zdrovapplication.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dockpanel/script/ztabwebwidget.h"
#include "dozovov/script/izaljscore.h"
#include "dozovov/script/zjsapiutil.h"
#include "dozovov/web/zxjsapibrowserwidget.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/window/scriptpagekey.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/browsermodule.h"
#include "pages/browser/zdrovbrowsercreator.h"
#include "pages/browser/zdrovbrowserfactory.h"
#include "pages/browser/zdrovbrowserpagebase.h"
#include "pages/browser/zdrovbrowserpageproxy.h"
#include "pages/browser/zdrovjsapibrowserpage.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/browsers.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTcpServer>
#include <QTimer>

#include <csignal>

namespace {

// Each page puts what it learnt into its title, which the test reads.
const QByteArray HandlerPage = R"(<!doctype html><title>loading</title><script>
drov.call("getSkinInterfaceVersion", {}, {}).then(function (r) { document.title = JSON.stringify(r); });
</script>)";

// The title lists code, value, error, DrovName and what the callback received. String() keeps a
// missing DrovName visible as "undefined", since JSON.stringify would write an undefined array
// element as null, just like an empty value.
const QByteArray CorePage = R"(<!doctype html><title>loading</title><script>
var called = "";
drov.Application.echo("x", function (text) { called = text; }).then(function (r) {
    document.title = JSON.stringify([r.code, r.value, r.error, String(drov.Application.DrovName), called]);
});
</script>)";

// The core page's answer, or the error that a page without the core's objects meets.
const QByteArray CoreOrErrorPage = R"(<!doctype html><title>loading</title><script>
try {
    drov.Application.echo("x", function () {}).then(function (r) {
        document.title = JSON.stringify([r.code, r.value, r.error, String(drov.Application.DrovName), "x"]);
    });
} catch (e) {
    document.title = e.message;
}
</script>)";

// The page goes on once its dialogs have been answered.
const QByteArray DialogPage = R"(<!doctype html><title>loading</title><script>
alert("hello");
document.title = "confirmed " + confirm("go on?");
</script>)";

// The listener is set before the parser reaches the iframe, so the frame's message cannot come too
// early. The %1 is filled in by initTestCase, as the server's address is known only at run time.
const QByteArray FramePage = R"(<!doctype html><title>loading</title><script>
window.addEventListener("message", function (e) { document.title = "frame: " + e.data; });
</script><iframe src="%1"></iframe>)";

// typeof gives "undefined" for a missing name where reading drov itself would throw, so the frame
// reports in both cases. The "*" lets the message through to a parent of another origin.
const QByteArray FramedPage = R"(<!doctype html><script>
parent.postMessage(typeof window.drov, "*");
</script>)";

// Counts the timer events of the objects that it watches.
struct TimerEvents : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a timer event and 0 for another.
        count += event->type() == QEvent::Timer;
        // False lets the event go on to its object, so the watched objects behave as they would
        // unwatched.
        return false;
    }
};

} // namespace

// The web module: widgets made through the shell's calls, pages that reach the shell only from a trusted origin, and
// loads that fail or whose render process dies.
class WebModuleTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;
    // Listens, but nothing here takes its connections or writes an answer, so a load from it
    // connects and then hangs until the browser's own time-out ends it.
    QTcpServer m_silent;
    // Parent of the widgets that a test makes. It is replaced for each test, so a pointer from
    // createBrowser is good only until cleanup.
    std::unique_ptr<QWidget> m_parent;

    // The widget belongs to m_parent, so callers do not delete it. They check the pointer before
    // use, as a browser that could not be made has to fail the test and not crash it.
    ZDrovBrowserWidgetBase *createBrowser(ZxWebViewCefJsApiFlag flag)
    {
        return test::makeBrowser(m_parent.get(), flag, {400, 300});
    }

    // Starts the load and runs the event loop until the page has written its title or the patience
    // is used up. It returns the title either way, so a failed comparison shows how far the page
    // came.
    static QString loadedTitle(ZDrovBrowserWidgetBase *browser, const QUrl &url)
    {
        browser->webViewContainer()->load(url);
        // A page that never answers leaves its title as it was, which the comparison then shows.
        (void)QTest::qWaitFor(
            [&] {
                // Four titles or states do not count as an answer: the page's initial "loading",
                // an empty title, one that is still the server's address, and a title read while
                // the browser is at another address. The last matters when a browser loads a
                // second page, as the first page's answer would otherwise end the wait at once.
                return browser->webViewContainer()->title() != "loading" && browser->webViewContainer()->url() == url
                       && !browser->webViewContainer()->title().isEmpty()
                       && !browser->webViewContainer()->title().startsWith("127.0.0.1");
            },
            test::Patience);
        return browser->webViewContainer()->title();
    }

private slots:
    void initTestCase()
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        // Only this address is trusted here; the one from foreignUrl is left out on purpose, and
        // the foreign rows depend on that.
        test::trustOrigins({m_server.trustedUrl().toString()});
        m_server.addPage("/handler.html", HandlerPage);
        m_server.addPage("/core.html", CorePage);
        m_server.addPage("/coreorerror.html", CoreOrErrorPage);
        m_server.addPage("/framed.html", FramedPage);
        m_server.addPage("/dialogs.html", DialogPage);
        // replace() works in place, so it runs on a copy of the constant.
        m_server.addPage("/frame.html",
                         QByteArray(FramePage).replace("%1", m_server.foreignUrl("/framed.html").toEncoded()));
        // With no port given the system picks a free one, which aLoadFailsAtItsTimeOut reads from
        // serverPort().
        QVERIFY(m_silent.listen(QHostAddress::LocalHost));

        // The shell registers its own "Application" as the first view is made; this one stands in for it.
        drovApp->drovJSApiClient()->InitZalJsCore();
        ZJSObjectDescription application;
        application.name = "Application";
        application.properties = {{"DrovName", "ardooffice"}};
        // Calls the function in the second argument first and sets the result after it, so that
        // the core page's "called" is filled when its promise settles. For echo("x", f), f gets
        // "x" and the page then reads code 0, value "x" and error null.
        application.methods.insert("echo", [](const JSContextEnv &context, const std::vector<ZJSVariant> &args,
                                              ZJSVariant &result, ZJSVariant &) {
            // More than one argument means that both args[0] and args[1] exist. With one argument
            // the value is only returned, and with none the result is an empty variant.
            if (args.size() > 1)
                dozovov::GetZALJSCore()->functionInvoker()->invokeFunction(context, args[1], {args[0]}, 1, 0, 0);
            ZJSApiUtil::setRetVal(result, ZJSApiUtil::StatusTrue, QString(), args.empty() ? ZJSVariant() : args[0]);
            return true;
        });
        dozovov::GetZALJSCore()->registerObject(application);
    }

    void init() { m_parent = std::make_unique<QWidget>(); }
    // Qt Test runs this after each test and data row, failed ones too, so browsers left by one do
    // not reach the next.
    void cleanup() { m_parent.reset(); }

    void theModuleAnswersFromTheEventLoop()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        QCOMPARE(browser->parentWidget(), m_parent.get());
        QVERIFY(ZDrovBrowserFactory::factory());
        QVERIFY(ZDrovBrowserFactory::instances().contains(browser));
        // Given false as the first argument, http and https addresses stay in the shell, while
        // mailto and file addresses go to the system's browser.
        QVERIFY(!IsUseSystemBrowser(false, "https://docs.example.org/"));
        QVERIFY(!IsUseSystemBrowser(false, "http://docs.example.org/"));
        QVERIFY(IsUseSystemBrowser(false, "mailto:a@b.c"));
        QVERIFY(IsUseSystemBrowser(false, "file:///tmp/a.html"));
    }

    void aCreatorThatGoesFirstGetsNoAnswer()
    {
        // Lives outside the block below, because the lambda holds a reference to it and a late
        // answer would write to it.
        bool answered = false;
        {
            // Destroyed at the end of the block, before the test runs the event loop that would
            // deliver the answer.
            ZDrovBrowserCreator creator;
            connect(&creator, &ZDrovBrowserCreator::createSucceeded, this, [&] { answered = true; });
            CreateDrovBrowserWidget(m_parent.get(), &creator, "zdrov_browser", ZxJsApiHandlerObject);
        }
        // Answers come in the order of the requests, so a later one's shows that the first is not coming.
        QVERIFY(createBrowser(ZxJsApiHandlerObject));
        QVERIFY(!answered);
        // The search covers the whole tree below the parent, so a count of 1 means that the
        // abandoned request left no widget behind beside the one made just above.
        QCOMPARE(m_parent->findChildren<ZDrovBrowserWidgetBase *>().size(), 1);
    }

    void onlyATrustedPageReachesTheHandlerObject_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("title");
        QTest::newRow("trusted") << true << R"({"interfaceVersion":"1.1","result":"ok"})";
        // The foreign page still finds drov.call and its promise still resolves; the refusal is in
        // the answer and not a script error.
        QTest::newRow("foreign") << false << R"({"callstatus":"error","errormsg":"origin not allowed"})";
    }

    void onlyATrustedPageReachesTheHandlerObject()
    {
        QFETCH(bool, trusted);
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        const QUrl url = trusted ? m_server.trustedUrl("/handler.html") : m_server.foreignUrl("/handler.html");
        QTEST(loadedTitle(browser, url), "title");
    }

    void onlyATrustedPageReachesTheScriptCore_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("title");
        QTest::newRow("trusted") << true << R"([0,"x",null,"ardooffice","x"])";
        // Traced through the core page: the call resolves with code 1, no value and the refusal as
        // its error, DrovName is missing and so reads "undefined", and the callback never ran, so
        // "called" is still empty.
        QTest::newRow("foreign") << false << R"([1,null,"origin not allowed","undefined",""])";
    }

    void onlyATrustedPageReachesTheScriptCore()
    {
        QFETCH(bool, trusted);
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiAll);
        QVERIFY(browser);
        const QUrl url = trusted ? m_server.trustedUrl("/core.html") : m_server.foreignUrl("/core.html");
        QTEST(loadedTitle(browser, url), "title");
    }

    // A page's script dialogs are the shell's boxes: a warning for an alert, and for a confirm a box whose Cancel
    // answers false.
    void aPagesDialogsAreTheShells()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        QStringList seen;
        // The test is held in loadedTitle while a box is open, so a timer has to find the boxes
        // and answer them.
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                // A box that was answered may still be in the list for a while; checking that it
                // is visible keeps it from being recorded twice.
                if (!box || !box->isVisible() || box->buttons().isEmpty())
                    continue;
                seen << QString("%1: %2 (%3)").arg(box->windowTitle(), box->text()).arg(int(box->icon()));
                // Null for a box without a Cancel button, such as the alert's, whose first button
                // is clicked instead. Cancel on the confirm makes confirm() return false, hence
                // the title "confirmed false".
                QAbstractButton *cancel = box->button(QMessageBox::Cancel);
                (cancel ? cancel : box->buttons().first())->click();
            }
        });
        answerer.start(50);
        QCOMPARE(loadedTitle(browser, m_server.trustedUrl("/dialogs.html")), "confirmed false");
        // The order is fixed, as alert() holds the script until it is answered. Both boxes carry
        // the title "alert", so the text and the icon tell them apart.
        QCOMPARE(seen, (QStringList{QString("alert: hello (%1)").arg(int(QMessageBox::Warning)),
                                    QString("alert: go on? (%1)").arg(int(QMessageBox::Information))}));
    }

    void aForeignFrameHasNoBridge()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiAll);
        QVERIFY(browser);
        // The outer page is trusted and has the bridge, but the foreign frame inside it does not
        // share that trust.
        QCOMPARE(loadedTitle(browser, m_server.trustedUrl("/frame.html")), "frame: undefined");
        QCOMPARE(m_server.requests("/framed.html"), 1);
    }

    void theModuleServesTheBrowserPageTypes_data()
    {
        QTest::addColumn<int>("type");
        // The types travel as int, which a data column takes without a declared metatype, and are
        // cast back in the test.
        QTest::newRow("office navigation") << int(ZDrovPluginWidget::pageOfficeNav);
        QTest::newRow("browser") << int(ZDrovPluginWidget::pageBrowser);
        QTest::newRow("custom navigation") << int(ZDrovPluginWidget::pageBrowserCustomNav);
    }

    void theModuleServesTheBrowserPageTypes()
    {
        QFETCH(int, type);
        // The widget has two owners, this pointer and m_parent. The pointer goes first, at the end
        // of the test, and a destroyed widget leaves its parent's children, so it is not deleted
        // twice.
        std::unique_ptr<ZDrovPluginWidget> widget(
            ZDrovPluginWidget::createInstance(ZDrovPluginWidget::WidgetType(type), m_parent.get()));
        auto *page = qobject_cast<ZDrovBrowserPageBase *>(widget.get());
        QVERIFY(page);
        QCOMPARE(int(page->type()), type);
        const QString url = m_server.trustedUrl("/handler.html").toString();
        // The address is set through one proxy and read through another, so it outlasts the proxy
        // that set it. It has to be there before load().
        ZDrovBrowserPageProxy(page).navigateTo(url);
        QCOMPARE(ZDrovBrowserPageProxy(page).getStartupUrl(), url);
        page->load();
        // The browser may not exist yet when load() returns, so both pointers are waited for.
        EVENTUALLY(page->browser() && page->browser()->webViewContainer());
        BECOMES(page->getPageTitle(), R"({"interfaceVersion":"1.1","result":"ok"})");
    }

    // A page of the suite opens a browser tab of its own, whose page reaches the script core and names its tab, and
    // gets it back by its window id.
    void aScriptApiBrowserPageComesBackByItsWindowId()
    {
        ZDrovMainWindow window;
        window.show();
        // CreateBrowser is told no window, and the test looks for the new page in this one, so
        // this window must be the current one first.
        EVENTUALLY(drovApp->currentDrovMainWindow() == &window);
        ZDrovCentralArea *area = window.centralArea();
        qint64 id = 0;
        const QVariantMap args{{"url", m_server.trustedUrl("/core.html").toString()},
                               {"usecookie", true},
                               {"pluginName", "zsomeplugin"},
                               {"pageProperty", QVariantMap{{"source", "test"}}}};
        QVERIFY(drovApp->drovJSApiClient()->CreateBrowser(args, &id));
        auto *page = qobject_cast<ZDrovJsapiBrowserPage *>(area->currentPage());
        QVERIFY(page);
        QCOMPARE(id, scriptPageKey(page));
        // internalWinId() reads the native handle without creating one, as winId() would. Zero
        // means that the page has none, so the id above is a key and not a window handle.
        QVERIFY(!page->internalWinId());
        QCOMPARE(page->property("source").toString(), "test");
        QVERIFY(area->subPages()->hasSubPage(page->initialSubPage()));
        auto *browser = qobject_cast<ZxJsapiBrowserWidget *>(page->getBrowser());
        QVERIFY(browser);
        QCOMPARE(browser->pluginName(), "zsomeplugin");
        QVERIFY(browser->useCookie());
        EVENTUALLY(browser->getWebView());
        QCOMPARE(browser->getWebView()->owner(), browser);
        BECOMES(page->initialSubPage()->windowTitle(), R"([0,"x",null,"ardooffice","x"])");

        // Another page must be current before ActivateBrowser is called, or the check after it
        // would hold even if the call did nothing.
        ZDrovPage *other = area->addPage(ZDrovPluginWidget::pageJsapiBrowser, QString(), {});
        QVERIFY(other);
        area->setCurrentPage(other);
        QVERIFY(drovApp->drovJSApiClient()->ActivateBrowser(QVariantMap{{"jsApiBrowserPageWinId", id}}));
        QCOMPARE(area->currentPage(), page);
        // The same number under the key "id" is refused; the page is found only by
        // "jsApiBrowserPageWinId".
        QVERIFY(!drovApp->drovJSApiClient()->ActivateBrowser(QVariantMap{{"id", id}}));
    }

    // A tab web widget lives in a page of its own, whose tab follows the widget's visibility and closes with it.
    void aTabWebWidgetsPageFollowsIt()
    {
        ZDrovMainWindow window;
        window.show();
        EVENTUALLY(drovApp->currentDrovMainWindow() == &window);
        ZDrovCentralArea *area = window.centralArea();
        // Made without a parent; create() puts it into a page, which owns it from then on.
        auto *widget = new ZTabWebWidget("tabview");
        widget->create({{"url", m_server.trustedUrl("/core.html").toString()}});
        // A QPointer turns null when the page is deleted, which lets the end of the test see the
        // deletion without touching a dead object.
        const QPointer<ZDrovPage> page = qobject_cast<ZDrovPage *>(widget->page());
        QVERIFY(page);
        QCOMPARE(widget->parentWidget(), page.data());
        ZDrovSubPage *subPage = page->subPages()->currentSubPage();
        QVERIFY(subPage);
        // Creating the widget does not yet give it a tab; the first show() does.
        QVERIFY(!area->subPages()->hasSubPage(subPage));

        widget->show();
        QVERIFY(area->subPages()->hasSubPage(subPage));
        QCOMPARE(area->currentPage(), page.data());
        EVENTUALLY(widget->getWebView());
        BECOMES(subPage->windowTitle(), R"([0,"x",null,"ardooffice","x"])");
        // A native page would cover the window's header and tab bars.
        QVERIFY(!page->internalWinId());
        QVERIFY(!area->internalWinId());
        // Hiding takes the tab away but keeps the page alive, so a later show() brings the same
        // sub page back.
        widget->hide();
        QVERIFY(!area->subPages()->hasSubPage(subPage));
        QVERIFY(page);
        widget->show();
        QVERIFY(area->subPages()->hasSubPage(subPage));

        // The page may outlive this call for a moment, so its end is waited for. The widget is the
        // page's child and must not be used after this.
        widget->onClose();
        EVENTUALLY(!page);
    }

    // The login cookie is written through the module, which the shell does not link for its network types.
    void theModuleWritesCookies()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        QVERIFY(SetDrovBrowserCookie(browser, m_server.trustedUrl("/").toString(), "ardo_sid", "sid", "127.0.0.1",
                                     QDateTime::currentDateTime().addDays(1)));
        // Failure is told by the return value: an address that is not a URL and a null browser
        // both give false.
        QVERIFY(!SetDrovBrowserCookie(browser, "not an address", "ardo_sid", "sid", "", QDateTime()));
        QVERIFY(
            !SetDrovBrowserCookie(nullptr, m_server.trustedUrl("/").toString(), "ardo_sid", "sid", "", QDateTime()));
    }

    // The shell asks for the script core's objects for a browser tab of its own addresses.
    void aBrowserTabGetsTheScriptCoreWhenAsked_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("title");
        QTest::newRow("asked") << QVariantMap{{"jsapiFlag", 3}} << R"([0,"x",null,"ardooffice","x"])";
        // Without the core, drov is there but drov.Application is not, so the call throws before
        // there is a promise and the page's catch writes the message. The text is the script
        // engine's own wording and changes with it.
        QTest::newRow("not asked") << QVariantMap() << "Cannot read property 'echo' of undefined";
    }
    void aBrowserTabGetsTheScriptCoreWhenAsked()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QString, title);
        std::unique_ptr<ZDrovPluginWidget> widget(
            ZDrovPluginWidget::createInstance(ZDrovPluginWidget::pageBrowser, m_parent.get()));
        auto *page = qobject_cast<ZDrovBrowserPageBase *>(widget.get());
        QVERIFY(page);
        page->init(params);
        ZDrovBrowserPageProxy(page).navigateTo(m_server.trustedUrl("/coreorerror.html").toString());
        page->load();
        EVENTUALLY(page->browser() && page->browser()->webViewContainer());
        BECOMES(page->getPageTitle(), title);
    }

    // Once a page's bridge is up, the shell's side of its web channel waits for the page's calls and for the shell's
    // messages, and runs no timer meanwhile, however many pages are open.
    void anIdlePageKeepsNoTimerInTheShell()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        // The answer in the title shows that the bridge is up, so the timers of its start are not
        // what is counted below.
        QCOMPARE(loadedTitle(browser, m_server.trustedUrl("/handler.html")),
                 R"({"interfaceVersion":"1.1","result":"ok"})");
        // The module links the web channel, the test does not: it finds the page's channel by its class.
        const QList<QObject *> parts = browser->findChildren<QObject *>();
        const auto channel =
            std::find_if(parts.begin(), parts.end(), [](QObject *part) { return part->inherits("QWebChannel"); });
        QVERIFY(channel != parts.end());
        // Qt drops an event filter when the filter object is destroyed, so the channel may outlive
        // this local.
        TimerEvents timers;
        (*channel)->installEventFilter(&timers);
        // Covers the channel's children at all depths, but only those that exist now; an object
        // made later would go unwatched.
        for (QObject *part : (*channel)->findChildren<QObject *>())
            part->installEventFilter(&timers);
        // The event loop runs during the wait, so a timer that is due fires and is counted. One
        // with an interval above 500 ms could go unseen.
        QTest::qWait(500);
        QCOMPARE(timers.count, 0);
        // The bridge still carries the page's calls.
        QCOMPARE(loadedTitle(browser, m_server.trustedUrl("/handler.html?again")),
                 R"({"interfaceVersion":"1.1","result":"ok"})");
    }

    void aLoadFailsAtItsTimeOut()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        QSignalSpy finished(browser, &ZDrovBrowserWidgetBase::loadFinished);
        // Called by name through the meta-object, which returns false if the browser has no such
        // method. It comes before load() so that the limit applies to that load.
        QVERIFY(QMetaObject::invokeMethod(browser, "setLoadTimeout", Q_ARG(int, 300)));
        browser->webViewContainer()->load(QUrl(QString("http://127.0.0.1:%1/").arg(m_silent.serverPort())));
        EVENTUALLY(finished.size() == 1);
        QCOMPARE(finished.first().first().toBool(), false);
    }

    void aDeadRenderProcessIsReportedAndAReloadBringsThePageBack()
    {
        ZDrovBrowserWidgetBase *browser = createBrowser(ZxJsApiHandlerObject);
        QVERIFY(browser);
        browser->show();
        QCOMPARE(loadedTitle(browser, m_server.trustedUrl("/handler.html")),
                 R"({"interfaceVersion":"1.1","result":"ok"})");
        QSignalSpy aborted(browser, SIGNAL(cefProcessAbort()));
        qint64 pid = 0;
        QVERIFY(QMetaObject::invokeMethod(browser->webViewContainer(), "renderProcessPid", Q_RETURN_ARG(qint64, pid)));
        // This check protects the test run: kill() with 0 signals the caller's whole process
        // group, and with -1 every process it may signal.
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        EVENTUALLY(aborted.size() == 1);

        // The old title may still be standing after the crash and equals the one expected, so the
        // title alone would prove nothing. A request count one higher shows that the page was
        // fetched again.
        const int before = m_server.requests("/handler.html");
        browser->reload();
        EVENTUALLY(m_server.requests("/handler.html") == before + 1);
        BECOMES(browser->webViewContainer()->title(), R"({"interfaceVersion":"1.1","result":"ok"})");
    }
};

DROV_APP_TEST_MAIN(WebModuleTest, test::ShellApplication)
#include "tst_webmodule.moc"
