/*
 * Checks the licence dialog from outside: a test builds the dialog, reports the web engine's state
 * through onCefPluginLoaded, and looks at which page each embedded view holds and which part of
 * the dialog is visible. The helpers find the dialog's parts by object name and answer with null
 * or an empty value while a view has not come, so they can be polled. Page loads finish later than
 * the calls that start them, hence the waits up to test::Patience. Switches are set before the
 * dialog that has to obey them is built, and a test that changes the theme or the opener puts it
 * back at its end.
 */
#include "dockpanel/script/zdrovcommonjsapi.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "os/opener.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "startup/firstrun/zdroveulawebbridger.h"
#include "startup/firstrun/zxdroveuladlg.h"
#include "support/desktop.h"
#include "support/eventually.h"
#include "support/pageserver.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/i18n.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QTcpServer>
#include <QTextBrowser>

// The licence dialog's two page views on the real web module: the installation's wait and error pages, the online
// agreement from a loopback server, and the bridge that the local pages call.

namespace {

// The title tells the test that this very page has loaded, and the body gives showsText something
// to find on the screen.
const QByteArray OnlinePage = R"(<!doctype html><title>Online agreement</title><body>The terms.</body>)";

QWidget *host(const QWidget &dialog, const char *name)
{
    // Null when no descendant bears the name. Most callers use the result at once, so the names
    // passed in must be those that the dialog gives its widgets.
    return dialog.findChild<QWidget *>(name);
}

ZDrovBrowserWidgetBase *browserIn(const QWidget &dialog, const char *hostName)
{
    // The host has to exist already, but the browser inside it may still be missing, and then this
    // gives null.
    return host(dialog, hostName)->findChild<ZDrovBrowserWidgetBase *>();
}

ZxWebViewContainer *viewIn(const QWidget &dialog, const char *hostName)
{
    // Null at either stage, no browser yet or no view in it yet, lets a waiting test ask again and
    // again while the dialog is still being filled.
    ZDrovBrowserWidgetBase *browser = browserIn(dialog, hostName);
    return browser ? browser->webViewContainer() : nullptr;
}

// Empty until the view has come.
QUrl urlIn(const QWidget &dialog, const char *hostName)
{
    const ZxWebViewContainer *view = viewIn(dialog, hostName);
    return view ? view->url() : QUrl();
}

QString titleIn(const QWidget &dialog, const char *hostName)
{
    // Without a view the title is empty, so a waiting comparison just goes on.
    const ZxWebViewContainer *view = viewIn(dialog, hostName);
    return view ? view->title() : QString();
}

// Whether the part of the screen that the widget covers shows anything but its background: its page's text.
bool showsText(const QWidget *widget)
{
    // The picture comes from the screen and not from the widget's own painting, so it proves that
    // the page really reached the display. Anything lying over the widget would be in it too.
    const QImage picture = test::grabScreen(QRect(widget->mapToGlobal(QPoint()), widget->size()));
    // The top left pixel stands for the background, so the page must leave that corner bare. A
    // blank page of one colour gives false, and a single differing pixel is enough for true.
    const QRgb background = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

QUrl installedPage(const char *name)
{
    // An empty path makes an empty URL, which is what initTestCase tests for.
    return QUrl::fromLocalFile(zrt::i18n::getFilePath(QString("resource/eula/") + name));
}

// An address on loopback at which nothing listens.
QUrl refusingAddress()
{
    // Listening without a port number lets the system choose a free one. The number has to be read
    // before close(), since a closed server reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QString("http://127.0.0.1:%1/eula.html").arg(port));
}

void showOnlineAgreement(const QUrl &address)
{
    // An empty QUrl becomes an empty string here, and that is how tests ask for a dialog without
    // an online address.
    test::setSwitches({{"EmbeddedEULA", QJsonObject{{"url", address.toString()}}}});
}

} // namespace

// One page server serves the whole class, so its request counts run on from test to test and have
// to be compared as differences.
class EulaViewsTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

private slots:
    void initTestCase()
    {
        m_server.addPage("/eula.html", OnlinePage);
        // A failure here stops the whole class, because the later comparisons with these two pages
        // would mean nothing if their addresses were empty.
        QVERIFY2(!installedPage("wait.html").isEmpty() && !installedPage("error.html").isEmpty(),
                 "the installation lacks the dialog's pages");
    }

    void readyEngineGivesHiddenViewsAndTheIntroduction()
    {
        ZxDrovEulaDlg dialog;
        dialog.show();
        // Nothing tells this dialog that the engine is ready, so the test waits for both views to
        // come by themselves.
        QTRY_VERIFY_WITH_TIMEOUT(viewIn(dialog, "widget_local") && viewIn(dialog, "widget_onLine"), test::Patience);
        for (const char *name : {"widget_local", "widget_onLine"}) {
            // isHidden() speaks for the widget itself and not for its ancestors, so the host and
            // the browser in it are asked separately.
            QVERIFY(host(dialog, name)->isHidden());
            QVERIFY(browserIn(dialog, name)->isHidden());
        }
        QVERIFY(dialog.findChild<QTextBrowser *>("tbEula")->toPlainText().startsWith("Thank you for choosing"));

        // The local pages get the dialog's bridge; the online page only the common handler object of a view.
        auto *local = qobject_cast<ZxWebViewAsynJSObject *>(viewIn(dialog, "widget_local")->jsObject());
        // The handler is compared by address, so it must be the very bridge that belongs to this
        // dialog and not just one of the same type.
        QVERIFY(local && local->findHandler("eula") == dialog.findChild<ZDrovEulaWebBridger *>());
        QVERIFY(qobject_cast<ZDrovCommonJSAPI *>(viewIn(dialog, "widget_onLine")->jsObject()));
    }

    void theOnlineAgreementShowsOnlyOnceServed_data()
    {
        QTest::addColumn<bool>("served");
        QTest::newRow("served") << true;
        QTest::newRow("refused") << false;
    }

    void theOnlineAgreementShowsOnlyOnceServed()
    {
        QFETCH(bool, served);
        // Both addresses are on the local machine. The refused one fails at the connection, so the
        // dialog sees a load error and not an error page sent by a server.
        const QUrl address = served ? m_server.trustedUrl("/eula.html") : refusingAddress();
        showOnlineAgreement(address);
        // Taken before the dialog exists, so that the later comparison with one more proves that
        // the agreement was fetched exactly once.
        const int requests = m_server.requests("/eula.html");
        ZxDrovEulaDlg dialog;
        dialog.show();
        dialog.onCefPluginLoaded(true);
        // The built-in text gives way at once in both cases, before the page has either arrived or
        // failed.
        QVERIFY(dialog.findChild<QTextBrowser *>("tbEula")->isHidden());

        if (served) {
            // The online host appears only after the load, so its visibility is the signal that
            // the address and title below can be compared without waiting.
            QTRY_VERIFY_WITH_TIMEOUT(host(dialog, "widget_onLine")->isVisible(), test::Patience);
            QCOMPARE(urlIn(dialog, "widget_onLine"), address);
            QCOMPARE(titleIn(dialog, "widget_onLine"), QString("Online agreement"));
            QVERIFY(host(dialog, "widget_local")->isHidden());
            // The wait page stays loaded in the local view although its host is hidden again.
            QCOMPARE(urlIn(dialog, "widget_local"), installedPage("wait.html"));
            QCOMPARE(m_server.requests("/eula.html"), requests + 1);
            QVERIFY(host(dialog, "widget_onLine")->height() > 1);
            QTRY_VERIFY_WITH_TIMEOUT(showsText(host(dialog, "widget_onLine")), test::Patience);
        } else {
            // The local view passes from the wait page to the error page, so the test waits for
            // the address first and then for the title, which comes from the loaded document.
            QTRY_COMPARE_WITH_TIMEOUT(urlIn(dialog, "widget_local"), installedPage("error.html"), test::Patience);
            QTRY_COMPARE_WITH_TIMEOUT(titleIn(dialog, "widget_local"), QString("License Agreement"), test::Patience);
            QVERIFY(host(dialog, "widget_local")->isVisible() && browserIn(dialog, "widget_local")->isVisible());
            QVERIFY(host(dialog, "widget_onLine")->isHidden());
            QTRY_VERIFY_WITH_TIMEOUT(showsText(host(dialog, "widget_local")), test::Patience);
        }
        // The data tag goes into the name, giving eula-served and eula-refused, so neither row
        // overwrites the other's picture.
        test::savePicture(test::grabScreen(dialog.frameGeometry()), QString("eula-%1").arg(QTest::currentDataTag()));
        // The agree row stays usable either way.
        dialog.findChild<QCheckBox *>()->click();
        QVERIFY(dialog.findChild<QPushButton *>("btnAccept")->isEnabled());
    }

    void withoutAnOnlineAddressTheLocalTextsShow()
    {
        showOnlineAgreement(QUrl());
        ZxDrovEulaDlg dialog;
        dialog.show();
        // The same dialog is told twice: without an engine it keeps the introduction, and with one
        // it turns to the agreement text.
        dialog.onCefPluginLoaded(false);
        QVERIFY(dialog.findChild<QTextBrowser *>("tbEula")->toPlainText().startsWith("Thank you"));

        dialog.onCefPluginLoaded(true);
        // This installation has no agreement texts of its own.
        QVERIFY(dialog.findChild<QTextBrowser *>("tbEula")->toPlainText().startsWith("Missing EULA"));
        // With no address to load, neither web view may take the place of the text.
        QVERIFY(host(dialog, "widget_local")->isHidden() && host(dialog, "widget_onLine")->isHidden());
    }

    // Where the agreement is read only online, the dialog shows the two logos above the agree row, and only that
    // layout has margins of its own.
    void theOnlineOnlyLayoutShowsTheLogos()
    {
        // The lambda runs at once, so the plain dialog is built and gone before the switch for the
        // online-only layout is set.
        const QMargins ownMargins = [] {
            ZxDrovEulaDlg plain;
            return plain.layout()->contentsMargins();
        }();
        QVERIFY(ownMargins != ZLiteStyle::dpiScaledMargins(16, 16, 16, 16));
        QDialog reference;
        // A new box layout on a bare dialog has the style's default margins. Equality shows that
        // the ordinary licence dialog leaves them alone.
        QCOMPARE(ownMargins, (new QVBoxLayout(&reference))->contentsMargins());

        showOnlineAgreement(QUrl());
        test::setSwitches({{"ForceUseOnlineAgreement", true}});
        for (const QString theme : {ZThemeLoader::DefaultLightTheme, ZThemeLoader::DefaultDarkTheme}) {
            // The theme is set before the dialog is built, so the logos are made for it from the
            // start.
            ZThemeLoader::instance()->setTheme(theme);
            ZxDrovEulaDlg dialog;
            dialog.show();
            dialog.onCefPluginLoaded(true);
            QVERIFY(dialog.findChild<QWidget *>("stackedWidget")->isHidden());
            // The top margin is 76 where the other three are 16.
            QCOMPARE(dialog.layout()->contentsMargins(), ZLiteStyle::dpiScaledMargins(16, 76, 16, 16));
            // Wider only where the agree row needs more.
            QCOMPARE(dialog.size(), ZLiteStyle::dpiScaledSize(750, 398).expandedTo(dialog.minimumSizeHint()));

            auto *layout = qobject_cast<QVBoxLayout *>(dialog.layout());
            // The layout's order is fixed: the big logo at 0, a gap at 1, the word mark at 2 and
            // another gap at 3. The cast gives null if something other than a label stands at an
            // index.
            const auto logoAt = [layout](int index) { return qobject_cast<QLabel *>(layout->itemAt(index)->widget()); };
            const QLabel *big = logoAt(0);
            const QLabel *wordmark = logoAt(2);
            QVERIFY(big && wordmark);
            QCOMPARE(big->objectName(), QString("logo_big"));
            QCOMPARE(wordmark->objectName(), QString("ardo_ardoofficelogo2023"));
            QCOMPARE(layout->itemAt(1)->spacerItem()->sizeHint().height(), ZLiteStyle::scaled(35));
            QVERIFY(layout->itemAt(3)->spacerItem());
            for (const auto &[logo, size] : {std::pair{big, QSize(196, 119)}, {wordmark, QSize(236, 32)}}) {
                // Drawn as large as the box lets it, in its own proportions.
                const QPixmap picture = logo->pixmap(Qt::ReturnByValue);
                // The pixmap counts device pixels and the box logical ones, so a picture of 392
                // pixels at a ratio of 2 counts as 196.
                const QSize drawn = picture.size() / picture.devicePixelRatio();
                const QSize box = ZLiteStyle::dpiScaledSize(size);
                // Bounding by the box changes nothing only if the picture fits in both directions.
                // The next check wants it to touch the box in one of them: at scale 1, a picture
                // twice as wide as high fills 196 by 119 as 196 by 98.
                QCOMPARE(drawn.boundedTo(box), drawn);
                QVERIFY(drawn.width() == box.width() || drawn.height() == box.height());
                // Only the horizontal flag is tested, so a vertical alignment beside it does no
                // harm. The cast is there because the label is held as const.
                QVERIFY(layout->itemAt(layout->indexOf(const_cast<QLabel *>(logo)))->alignment() & Qt::AlignHCenter);
            }
            // The word mark is drawn in the skin's text colour, so it reads on either background.
            const QImage drawn = wordmark->pixmap(Qt::ReturnByValue).toImage();
            const QColor text = ZDrawHelper::paletteColor("text");
            QVERIFY(test::pixelsNear(drawn, text) > 0);

            QVERIFY(QTest::qWaitForWindowExposed(&dialog, test::Patience));
            test::savePicture(
                dialog.grab().toImage(),
                QString("eula-logos-%1-x%2").arg(theme).arg(ZLiteStyle::dpi() * dialog.devicePixelRatioF()));
        }
        // The tests that follow need the ordinary layout and the light theme again.
        test::setSwitches({{"ForceUseOnlineAgreement", false}});
        ZThemeLoader::instance()->setTheme(ZThemeLoader::DefaultLightTheme);
    }

    void theErrorPageOpensTheAgreementOnlyAtASafeAddress()
    {
        // The opener writes the list and the polling reads it under the same lock, so the check
        // holds whichever thread the opener is called on.
        QMutex lock;
        QStringList opened;
        // The previous opener is kept and put back at the end, because this one refers to
        // variables that live only as long as the test.
        const os::Opener before = os::setOpener([&](const QString &target) {
            QMutexLocker locked(&lock);
            opened << target;
            return true;
        });
        // Returns a copy made while the lock is held, so the comparison afterwards needs no lock.
        const auto openedNow = [&] {
            QMutexLocker locked(&lock);
            return opened;
        };
        showOnlineAgreement(refusingAddress());
        ZxDrovEulaDlg dialog;
        dialog.show();
        dialog.onCefPluginLoaded(true);
        QTRY_COMPARE_WITH_TIMEOUT(urlIn(dialog, "widget_local"), installedPage("error.html"), test::Patience);
        QTRY_COMPARE_WITH_TIMEOUT(titleIn(dialog, "widget_local"), QString("License Agreement"), test::Patience);

        ZxWebViewContainer *local = viewIn(dialog, "widget_local");
        // This is a different switch from the one that the dialog loaded. It changes while the
        // error page is open, so the bridge must read it at the time of the call.
        test::setSwitches({{"EULA", QJsonObject{{"url", "javascript:alert(1)"}}}});
        // The script writes the answer's status into the document title, where the test can read
        // it. The title therefore goes from "License Agreement" to "error".
        local->executeJavaScript("drov.call('eula.open_from_browser', {}, {})"
                                 ".then(function (r) { document.title = r.callstatus; })");
        QTRY_COMPARE_WITH_TIMEOUT(local->title(), QString("error"), test::Patience);
        test::setSwitches({{"EULA", QJsonObject{{"url", "https://example.org/eula"}}}});
        local->executeJavaScript("document.getElementById('open').click()");
        // The list must hold exactly this one entry, which also proves that the javascript address
        // never reached the opener.
        QTRY_COMPARE_WITH_TIMEOUT(openedNow(), QStringList{"https://example.org/eula"}, test::Patience);
        os::setOpener(before);
    }
};

DROV_APP_TEST_MAIN(EulaViewsTest, test::ShellApplication)
#include "tst_eulaviews.moc"
