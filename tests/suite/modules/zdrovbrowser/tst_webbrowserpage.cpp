#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/zdrovbrowserpagebase.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <optional>

namespace {

QObject *childOf(QObject *parent, const char *className)
{
    const QList<QObject *> children = parent->findChildren<QObject *>();
    const auto found =
        std::find_if(children.begin(), children.end(), [&](QObject *object) { return object->inherits(className); });
    return found == children.end() ? nullptr : *found;
}

} // namespace

// Registered on a view's channel beside the bridge object, it has its properties read as the channel answers a
// document's bridge with the objects that it holds, before the answer goes. The first time that it is read so in the
// document of its address, it runs its hold: a script that the view runs in the document then reaches it on the same
// line as the answer, ahead of it, and so holds the bridge's greeting of the shell for as long as the script runs.
class ChannelHold : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int held READ held CONSTANT)

public:
    ChannelHold(ZxWebViewContainer *view, const QUrl &url, std::function<void()> hold)
        : m_view(view)
        , m_url(url)
        , m_hold(std::move(hold))
    {
    }

    int held() const
    {
        if (m_hold && m_view->url() == m_url)
            std::exchange(m_hold, {})();
        return 0;
    }

private:
    ZxWebViewContainer *m_view;
    QUrl m_url;
    mutable std::function<void()> m_hold;
};

// The module's browser pages as the shell hands them addresses: each in a tab of its own, loaded once it is shown.
class WebBrowserPageTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;
    // Takes connections and never answers them.
    QTcpServer m_silent;
    // Answers the requests that it takes only once the test lets them go.
    QTcpServer m_gate;
    QList<QPointer<QTcpSocket>> m_gated;
    std::optional<ZDrovMainWindow> m_window;

    ZDrovCentralArea *area() { return m_window->centralArea(); }

    static bool isPlain(const QImage &picture)
    {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != picture.pixel(0, 0))
                    return false;
            }
        }
        return !picture.isNull();
    }

    static QString encoded(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

    QString address(const char *path) const { return m_server.trustedUrl(path).toString(); }

    // The browser pages' tabs in the window's order, by title.
    QStringList browserTabs()
    {
        QStringList titles;
        for (ZDrovSubPage *subPage : area()->subPages()->subPageList()) {
            if (subPage && subPage->pageType() == ZDrovPluginWidget::pageBrowser)
                titles << subPage->windowTitle();
        }
        return titles;
    }

    // The browser tab that the step opens, brought to the front; null when it opens none.
    ZDrovSubPage *tabOpenedBy(const std::function<void()> &step)
    {
        const auto before = area()->subPages()->subPageList();
        step();
        ZDrovSubPage *opened = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                for (ZDrovSubPage *subPage : area()->subPages()->subPageList()) {
                    if (subPage && !before.contains(subPage) && subPage->pageType() == ZDrovPluginWidget::pageBrowser)
                        opened = subPage;
                }
                return opened != nullptr;
            },
            test::Patience);
        if (found)
            opened->activate();
        return opened;
    }

    static ZDrovWorkAreaRecoverItem recordOf(const QString &name, const QString &url)
    {
        ZDrovWorkAreaRecoverItem item;
        item.name = name;
        item.type = ZDrovPluginWidget::pageBrowser;
        if (!url.isEmpty())
            item.extraData.insert("url", url);
        return item;
    }

    // A browser tab that shows the empty page.
    struct BrowserTab
    {
        ZDrovBrowserWidgetBase *browser = nullptr;
        ZxWebViewContainer *view = nullptr;
        QWidget *notice() const { return browser->findChild<QWidget *>("ZDrovWebBrowserNotice"); }
        bool says(const QString &words) const
        {
            const auto *label = notice() ? notice()->findChild<QLabel *>() : nullptr;
            return label && label->text() == words;
        }
    };

    void openTab(BrowserTab &tab)
    {
        ZDrovPage *page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);
        QVERIFY(page->openFiles({encoded(address("/empty.html"))}, {}, ZDrovPage::ActivateLast, nullptr, {}, true));
        auto *browserPage = qobject_cast<ZDrovBrowserPageBase *>(page);
        QVERIFY(browserPage);
        EVENTUALLY(browserPage->browser() && browserPage->browser()->webViewContainer());
        tab.browser = browserPage->browser();
        tab.view = tab.browser->webViewContainer();
        BECOMES(tab.view->title(), "Empty");
    }

    // One whose next documents find no bridge object on their channel, so that the bridge never greets the shell and
    // only what the view draws may take the words that a page loads away.
    void openSilentTab(BrowserTab &tab)
    {
        openTab(tab);
        if (QTest::currentTestFailed())
            return;
        QObject *bridge = childOf(tab.view, "ZDrovBridgeObject");
        QVERIFY(bridge);
        QVERIFY(
            QMetaObject::invokeMethod(childOf(tab.view, "QWebChannel"), "deregisterObject", Q_ARG(QObject *, bridge)));
    }

    // Whether a request that the gate holds has come in whole.
    bool gateHolds() const
    {
        return std::any_of(m_gated.begin(), m_gated.end(), [](const QPointer<QTcpSocket> &socket) {
            return socket && socket->property("head").toByteArray().contains("\r\n\r\n");
        });
    }

    void openGate()
    {
        for (const QPointer<QTcpSocket> &socket : std::exchange(m_gated, {})) {
            if (!socket)
                continue;
            socket->write("HTTP/1.1 204 No Content\r\nAccess-Control-Allow-Origin: *\r\nContent-Length: 0\r\n"
                          "Connection: close\r\n\r\n");
            socket->disconnectFromHost();
        }
    }

private slots:
    void initTestCase()
    {
        m_server.addPage("/a.html", "<!doctype html><title>Page A</title>");
        m_server.addPage("/b.html", "<!doctype html><title>Page B</title>");
        m_server.addPage("/empty.html", "<!doctype html><title>Empty</title>");
        QVERIFY(m_silent.listen(QHostAddress::LocalHost));
        QVERIFY(m_gate.listen(QHostAddress::LocalHost));
        connect(&m_gate, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_gate.nextPendingConnection()) {
                m_gated << socket;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->setProperty("head", socket->property("head").toByteArray() + socket->readAll());
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Each names the address that it was loaded from, as the engine has it, written in full.
        for (const char *path : {"/a b.html", "/a#b c.html", "/100% off.html", "/\u00fcber uns.html", "/q.html"})
            m_server.addPage(QString::fromUtf8(path),
                             "<!doctype html><script>document.title = 'at ' + location.href;</script>");
        // It draws at once, and its load lasts for as long as its picture takes, which never comes.
        m_server.addPage("/drawn.html",
                         QString("<!doctype html><title>loading</title><body style='font-size:64px'>Drawn"
                                 "<img src='http://127.0.0.1:%1/never.png'>"
                                 "<script>requestAnimationFrame(function () { document.title = 'Drawn'; });</script>")
                             .arg(m_silent.serverPort())
                             .toUtf8());
        // It draws nothing, and its load never ends.
        m_server.addPage("/held.html",
                         QString("<!doctype html><title>Held</title><img src='http://127.0.0.1:%1/never.png'>")
                             .arg(m_silent.serverPort())
                             .toUtf8());
        // It comes only after the words that it is loading show, draws well after it comes, and its load never ends.
        m_server.delayPage("/late.html", 1000);
        m_server.addPage("/late.html",
                         QString("<!doctype html><title>loading</title><body style='font-size:64px'>"
                                 "<img src='http://127.0.0.1:%1/never.png'>"
                                 "<script>setTimeout(function () { document.body.insertAdjacentText('afterbegin', "
                                 "'Late'); requestAnimationFrame(function () { document.title = 'Late'; }); }, 1200);"
                                 "</script>")
                             .arg(m_silent.serverPort())
                             .toUtf8());
    }

    void init()
    {
        m_window.emplace();
        m_window->show();
        EVENTUALLY(drovApp->currentDrovMainWindow() == &*m_window);
    }

    void cleanup()
    {
        openGate();
        m_window.reset();
    }

    void eachAddressOpensInATabOfItsOwn()
    {
        const int loadsOfA = m_server.requests("/a.html");
        const int loadsOfB = m_server.requests("/b.html");
        ZDrovPage *page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);
        const QString described = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"url", address("/b.html")}, {"toolbar", false}}).toJson(QJsonDocument::Compact));
        const QStringList files{encoded(address("/a.html")), encoded("javascript:alert(1)"), encoded(described)};
        QVERIFY(page->openFiles(files, {}, ZDrovPage::ActivateLast, nullptr, {}, true));

        // The last tab comes to the front and loads; the first waits until it is shown.
        BECOMES(browserTabs(), (QStringList{address("/a.html"), "Page B"}));
        QCOMPARE(area()->subPages()->currentSubPage()->windowTitle(), "Page B");
        QCOMPARE(m_server.requests("/a.html"), loadsOfA);
        QCOMPARE(m_server.requests("/b.html"), loadsOfB + 1);
        area()->subPages()->subPageList().value(1)->activate();
        BECOMES(browserTabs(), (QStringList{"Page A", "Page B"}));
        QCOMPARE(m_server.requests("/a.html"), loadsOfA + 1);
    }

    void aRequestWithoutWebAddressesOpensNothing()
    {
        ZDrovPage *page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);
        const QStringList files{"%%%", encoded("file:///etc/passwd"), encoded("data:text/html,x"), encoded("a.html")};
        QVERIFY(!page->openFiles(files, {}, ZDrovPage::ActivateLast, nullptr, {}, true));
        QCOMPARE(browserTabs(), QStringList());
    }

    // The words that a page is loading stand only over a view that has not drawn yet, also when the page's script
    // bridge never answers; a page that never answers ends in the words of a load that failed.
    void theLoadingWordsNeverHideADrawnPage()
    {
        BrowserTab tab;
        openSilentTab(tab);
        if (QTest::currentTestFailed())
            return;
        ZxWebViewContainer *view = tab.view;

        view->load(m_server.trustedUrl("/drawn.html"));
        BECOMES(view->title(), "Drawn");
        // Well past the moment at which a page that has shown nothing says that it is loading.
        QTest::qWait(1500);
        QVERIFY(!tab.notice() || !tab.notice()->isVisible());
        QVERIFY(view->isVisible());

        view->load(m_server.trustedUrl("/empty.html"));
        BECOMES(view->title(), "Empty");
        // Until the view has drawn the empty page, the one before it still shows and rightly takes no words.
        EVENTUALLY(isPlain(view->grab().toImage()));
        QVERIFY(QMetaObject::invokeMethod(tab.browser, "setLoadTimeout", Q_ARG(int, 3000)));
        view->load(QUrl(QString("http://127.0.0.1:%1/").arg(m_silent.serverPort())));
        EVENTUALLY(tab.notice() && tab.notice()->isVisible());
        QVERIFY(tab.says("Loading the page..."));
        EVENTUALLY(tab.says("The page did not load within 3 seconds."));
        QVERIFY(!view->isVisible());
    }

    void theLoadingWordsGoOnceThePageDrawsUnderThem_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("the same site") << "127.0.0.1";
        // Another site's document may get a render process, and a render widget, of its own, which the view shows once
        // the document comes, after the words.
        QTest::newRow("another site") << "localhost";
    }

    // The words that a page is loading stand over its view without taking the keys from it, and go as soon as the
    // page draws, though its script bridge never answers and its load never ends.
    void theLoadingWordsGoOnceThePageDrawsUnderThem()
    {
        QFETCH(QString, host);
        BrowserTab tab;
        openSilentTab(tab);
        if (QTest::currentTestFailed())
            return;
        ZxWebViewContainer *view = tab.view;
        const bool active = QTest::qWaitForWindowActive(&*m_window);
        if (active) {
            view->setFocus();
            EVENTUALLY(view->isAncestorOf(QApplication::focusWidget()));
        }

        QUrl url = m_server.trustedUrl("/late.html");
        url.setHost(host);
        view->load(url);
        EVENTUALLY(tab.notice() && tab.notice()->isVisible());
        QVERIFY(view->isVisible());
        if (active)
            QVERIFY(view->isAncestorOf(QApplication::focusWidget()));
        BECOMES(view->title(), "Late");
        // At the page's next pictures, long before its load could end in the words of a load that did not load.
        QTRY_VERIFY_WITH_TIMEOUT(!tab.notice()->isVisible(), 2000);
        QVERIFY(view->isVisible());
    }

    // A load that begins while the last one still runs, which the engine does not report as a start, has all of its
    // time before it ends in the words of a load that did not load.
    void aLoadThatBeginsDuringAnotherHasItsOwnTime()
    {
        BrowserTab tab;
        openSilentTab(tab);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QMetaObject::invokeMethod(tab.browser, "setLoadTimeout", Q_ARG(int, 4000)));
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        tab.view->load(m_server.trustedUrl("/drawn.html"));
        BECOMES(tab.view->title(), "Drawn");
        QTest::qWait(qMax<qint64>(0, 2000 - sinceFirst.elapsed()));
        QVERIFY(!tab.notice() || !tab.notice()->isVisible());

        QElapsedTimer sinceSecond;
        sinceSecond.start();
        tab.view->load(QUrl(QString("http://127.0.0.1:%1/").arg(m_silent.serverPort())));
        EVENTUALLY(tab.says("The page did not load within 4 seconds."));
        // Counted from the first load, it would have ended 2 s after the second began; a timer may fire a little early.
        QVERIFY2(sinceSecond.elapsed() >= 3000, QByteArray::number(sinceSecond.elapsed()));
    }

    void aPageThatGreetsLateTakesOnlyTheWordsOfItsOwnLoad_data()
    {
        QTest::addColumn<bool>("loadsAnother");
        QTest::newRow("its own load") << false;
        QTest::newRow("a load begun before it greets") << true;
    }

    // A page whose script holds it may greet the shell only after the next load has begun: its document being there
    // takes the words of its own load away, but not those of the load after it.
    void aPageThatGreetsLateTakesOnlyTheWordsOfItsOwnLoad()
    {
        QFETCH(bool, loadsAnother);
        BrowserTab tab;
        openTab(tab);
        if (QTest::currentTestFailed())
            return;
        QObject *bridge = childOf(tab.view, "ZDrovBridgeObject");
        QVERIFY(bridge);
        QSignalSpy posted(bridge, SIGNAL(posted(QString)));
        const auto greetings = [&] {
            return std::count_if(posted.begin(), posted.end(), [](const QList<QVariant> &arguments) {
                return QJsonDocument::fromJson(arguments.value(0).toString().toUtf8()).object().value("hello").toBool();
            });
        };

        // The held page's document waits on the gate from before its bridge hears of its objects until the gate
        // opens, and its bridge greets the shell only then: after the next load has begun, where one is. Only the
        // greetings that come after the hold are its own: the empty page's bridge may greet the shell after its title
        // has come.
        const QUrl held = m_server.trustedUrl("/held.html");
        std::optional<qsizetype> greetingsBefore;
        ChannelHold hold(tab.view, held, [&] {
            greetingsBefore = greetings();
            tab.view->executeJavaScript(QString("(function () { var request = new XMLHttpRequest(); "
                                                "request.open('GET', 'http://127.0.0.1:%1/', false); "
                                                "try { request.send(); } catch (e) {} })();")
                                            .arg(m_gate.serverPort()));
        });
        const auto greeted = [&] { return greetingsBefore && greetings() > *greetingsBefore; };
        QVERIFY(QMetaObject::invokeMethod(childOf(tab.view, "QWebChannel"), "registerObject",
                                          Q_ARG(QString, "testHold"), Q_ARG(QObject *, &hold)));
        tab.view->load(held);
        EVENTUALLY(gateHolds());
        QVERIFY(!greeted());
        if (loadsAnother)
            tab.view->load(QUrl(QString("http://127.0.0.1:%1/").arg(m_silent.serverPort())));
        EVENTUALLY(tab.says("Loading the page..."));
        QVERIFY(!greeted());

        openGate();
        EVENTUALLY(greeted());
        // Past anything that the greeting may have begun.
        QTest::qWait(1000);
        QCOMPARE(tab.notice()->isVisible(), loadsAnother);
        QVERIFY(tab.view->isVisible());
    }

    // A page shows one tab; closing the tab closes the page, and its view with it.
    void closingATabClosesItsPage()
    {
        const QPointer<ZDrovPage> page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);
        QVERIFY(page->openFiles({encoded(address("/a.html"))}, {}, ZDrovPage::ActivateLast, nullptr, {}, true));
        BECOMES(browserTabs(), QStringList{"Page A"});
        const QPointer<QWidget> view = page->findChild<ZxWebViewContainer *>();
        QVERIFY(view);
        // The close chain runs from the event loop.
        page->initialSubPage()->close();
        EVENTUALLY(!page && !view);
        QCOMPARE(browserTabs(), QStringList());
    }

    void anAddressOpensItsOwnPageByEachRoute_data()
    {
        QTest::addColumn<QString>("written");
        QTest::newRow("a space") << "/a%20b.html";
        QTest::newRow("a '#' beside a space") << "/a%23b%20c.html";
        QTest::newRow("a '%' beside a space") << "/100%25%20off.html";
        QTest::newRow("non-ASCII text beside a space") << "/%C3%BCber%20uns.html";
        QTest::newRow("a query that ends in a space") << "/q.html?q=a%20";
        QTest::newRow("a query and a fragment with spaces") << "/q.html?q=a%20b&r=%2B#c%20d";
    }

    // An address opens its own page in either of its forms, as a link, a record of an earlier run, a copy of a tab
    // and a page's new window have it; a tab hands on the form that opens its page again.
    void anAddressOpensItsOwnPageByEachRoute()
    {
        QFETCH(QString, written);
        const QUrl url = m_server.trustedUrl(written);
        const QString full = url.toString(QUrl::FullyEncoded);
        const QString shown = url.toDisplayString();
        QVERIFY(full.endsWith(written));
        const QString loaded = "at " + full;
        const auto opens = [&](const char *route, const std::function<void()> &step) {
            ZDrovSubPage *tab = tabOpenedBy(step);
            QVERIFY2(tab, route);
            QVERIFY2(QTest::qWaitFor([&] { return tab->windowTitle() == loaded; }, test::Patience),
                     qPrintable(QString("%1: %2").arg(route, tab->windowTitle())));
        };
        ZDrovPage *page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);

        opens("a link written in full",
              [&] { page->openFiles({encoded(full)}, {}, ZDrovPage::ActivateLast, nullptr, {}, true); });
        // A link is trimmed: a space at the end of the form that a page shows is no part of the address there.
        if (shown.trimmed() == shown)
            opens("a link as the page shows it",
                  [&] { page->openFiles({encoded(shown)}, {}, ZDrovPage::ActivateLast, nullptr, {}, true); });
        if (QTest::currentTestFailed())
            return;
        auto *loadedTab = qobject_cast<ZDrovBrowserSubPage *>(area()->subPages()->currentSubPage());
        QVERIFY(loadedTab);
        QCOMPARE(loadedTab->getBrowserUrl(), full);
        ZDrovWorkAreaRecoverItem record;
        QVERIFY(loadedTab->getWorkAreaRecoverItem(&record));
        QCOMPARE(record.extraData.value("url").toString(), full);

        for (const QString &kept : {record.extraData.value("url").toString(), shown}) {
            QString recorded;
            ZDrovSubPage *tab = tabOpenedBy([&] {
                ZDrovPage *restored = area()->addPage(ZDrovPluginWidget::pageBrowser);
                QVERIFY(restored && restored->recoverFiles({recordOf("Kept", kept)}, ZDrovPage::ActivateNone, nullptr));
                QVERIFY(QMetaObject::invokeMethod(restored, "getWorkAreaRecoverUrl", Q_RETURN_ARG(QString, recorded)));
            });
            // Before it loads, the tab hands on the address as it will load it.
            QCOMPARE(recorded, full);
            QVERIFY2(tab, qPrintable(kept));
            BECOMES(tab->windowTitle(), loaded);
        }

        opens("a copy of the tab", [&] { QVERIFY(QMetaObject::invokeMethod(loadedTab, "onCopyWebPage")); });
        opens("a new window that the page asks for", [&] { loadedTab->getBrowser()->addPage(url); });
    }

    // The work area's tabs come back with their titles and addresses, and load only when they are shown.
    void restoredTabsLoadWhenShown()
    {
        const int loadsOfA = m_server.requests("/a.html");
        ZDrovPage *page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);
        QVERIFY(page->recoverFiles(
            {recordOf("Saved A", address("/a.html")), recordOf("Nowhere", {}), recordOf("Saved B", address("/b.html"))},
            ZDrovPage::ActivateNone, nullptr));
        QCOMPARE(browserTabs(), (QStringList{"Saved A", "Saved B"}));

        ZDrovSubPage *first = area()->subPages()->subPageList().value(1);
        QString recorded;
        QVERIFY(QMetaObject::invokeMethod(first->page(), "getWorkAreaRecoverUrl", Q_RETURN_ARG(QString, recorded)));
        QCOMPARE(recorded, address("/a.html"));
        QCOMPARE(m_server.requests("/a.html"), loadsOfA);
        first->activate();
        BECOMES(first->windowTitle(), "Page A");
        QCOMPARE(m_server.requests("/a.html"), loadsOfA + 1);
    }
};

DROV_APP_TEST_MAIN(WebBrowserPageTest, test::ShellApplication)
#include "tst_webbrowserpage.moc"
