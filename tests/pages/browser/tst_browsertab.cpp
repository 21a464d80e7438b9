/*
 * Loads a page from a local server and follows its title and favicon up to the tab, then checks
 * which of two windows takes a page opened on request. The first test gives the page its address
 * before loading and waits for each result, because title, browser and icons arrive on their own
 * time. The second compares page counts before and after the request, in both windows.
 */
#include "pages/browser/zdrovbrowserpagebase.h"
#include "pages/browser/zdrovbrowserpageproxy.h"
#include "pages/browser/zdrovbrowsertabdelegate.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/shell/tabbedwindow.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabs/tab/zdrovtab.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {

// An icon file of 16, 32 and 48 pixels, each of its own colour.
QByteArray iconFile()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    // Ties each side to a colour, so that one drawn pixel tells which picture was used: red for
    // 16, blue for 32 and green for 48.
    for (const auto &[side, colour] : {std::pair{16, Qt::red}, {32, Qt::blue}, {48, Qt::green}}) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        writer.write(image);
    }
    return bytes;
}

// The link's address must match the path under which the test serves the icon, and the title is
// the text that the tab is expected to show.
constexpr char TitledPage[] = R"(<!doctype html><html><head><title>Loopback title</title>
<link rel="icon" type="image/x-icon" href="/icon.ico"></head><body>page</body></html>)";

} // namespace

// A browser tab of the real web module, showing a page of a loopback server.
class TestBrowserTab : public QObject
{
    Q_OBJECT

private slots:
    // The server address and the origin are set before the page is created, and the page learns
    // its address before it joins the window. The browser is requested only by load().
    void tabShowsThePagesTitleAndFavicon()
    {
        test::PageServer server;
        test::setSwitches({{"Servers", QJsonObject{{"root", server.trustedUrl("/").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        server.addPage("/titled.html", TitledPage);
        server.addPage("/icon.ico", iconFile(), "image/x-icon");

        const test::TabbedWindow window;
        ZDrovCentralArea *area = window->centralArea();
        // The page is made from its type number, so the cast also checks that the number leads to
        // a browser page; otherwise it gives null.
        auto *page = qobject_cast<ZDrovBrowserPageBase *>(
            ZDrovPluginWidget::createInstance(ZDrovPluginWidget::pageBrowser, area));
        QVERIFY(page);
        ZDrovBrowserPageProxy(page).navigateTo(server.trustedUrl("/titled.html").toString());
        area->addPage(page);
        page->init({});
        page->newDocument({}, {}, ZDrovPage::ActivateLast, nullptr, {});
        ZDrovSubPage *subPage = page->initialSubPage();
        QVERIFY(subPage);
        page->load();

        BECOMES(subPage->windowTitle(), QString("Loopback title"));
        // The tests run from left to right and stop at the first that fails, so the browser is not
        // used until it exists.
        EVENTUALLY(subPage->getTab() && page->browser() && !page->browser()->favicons().isEmpty());
        auto *delegate = qobject_cast<ZDrovBrowserTabDelegate *>(subPage->getTab()->getDelegate());
        QVERIFY(delegate);
        // Of the three sizes, the 16.
        EVENTUALLY(!delegate->getBrowserFavIcon({16, 16}).isNull());
        const QImage drawn = delegate->getBrowserFavIcon({16, 16}).pixmap(16, 16).toImage();
        QCOMPARE(drawn.size(), QSize(16, 16));
        // Reads a pixel from the middle of the icon. Red means that the 16 pixel picture was
        // drawn, and not a larger one scaled down.
        QCOMPARE(QColor(drawn.pixel(8, 8)), QColor(Qt::red));
        // The icon was asked for several times by now, yet the server may have seen only one
        // request: reading it from the delegate must not fetch it again.
        QCOMPARE(server.requests("/icon.ico"), 1);
    }

    // Uses two windows, so that "the current one" is a real choice, and waits until the activation
    // has taken effect before counting.
    void aDocumentsBrowserRequestOpensOneTabInTheCurrentWindow()
    {
        const test::TabbedWindow other;
        const test::TabbedWindow current;
        current->activateWindow();
        EVENTUALLY(drovApp->currentDrovMainWindow() == current.get());
        const int otherPages = other->centralArea()->pageCount();
        const int currentPages = current->centralArea()->pageCount();

        // Emitting the signal plays the request of a document process. The counts are read
        // straight after it, so the page has to be added while the signal is handled. Nothing
        // needs to answer at the address, because only the number of pages is checked.
        emit drovApp->processHost()->openBrowser("http://127.0.0.1:9/");
        QCOMPARE(current->centralArea()->pageCount(), currentPages + 1);
        QCOMPARE(other->centralArea()->pageCount(), otherPages);
    }
};

DROV_APP_TEST_MAIN(TestBrowserTab, test::ShellApplication)
#include "tst_browsertab.moc"
