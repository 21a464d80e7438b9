#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "pages/model/zdrovsubpages.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

// The module's browser pages as the shell hands them addresses: each in a tab of its own, loaded once it is shown.
class WebBrowserPageTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;
    std::optional<ZDrovMainWindow> m_window;

    ZDrovCentralArea *area() { return m_window->centralArea(); }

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

private slots:
    void initTestCase()
    {
        m_server.addPage("/a.html", "<!doctype html><title>Page A</title>");
        m_server.addPage("/b.html", "<!doctype html><title>Page B</title>");
    }

    void init()
    {
        m_window.emplace();
        m_window->show();
        EVENTUALLY(drovApp->currentDrovMainWindow() == &*m_window);
    }

    void cleanup() { m_window.reset(); }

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

    // The work area's tabs come back with their titles and addresses, and load only when they are shown.
    void restoredTabsLoadWhenShown()
    {
        const int loadsOfA = m_server.requests("/a.html");
        const auto item = [](const QString &name, const QString &url) {
            ZDrovWorkAreaRecoverItem item;
            item.name = name;
            item.type = ZDrovPluginWidget::pageBrowser;
            if (!url.isEmpty())
                item.extraData.insert("url", url);
            return item;
        };
        ZDrovPage *page = area()->addPage(ZDrovPluginWidget::pageBrowser);
        QVERIFY(page);
        QVERIFY(page->recoverFiles(
            {item("Saved A", address("/a.html")), item("Nowhere", {}), item("Saved B", address("/b.html"))},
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
