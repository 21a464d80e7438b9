#include "support/desktop.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

namespace {

constexpr quint32 F4Symbol = 0xffc1;
const QRgb PageColour = qRgb(0x20, 0x60, 0xc0);

const QByteArray PlainPage =
    R"(<!doctype html><title>Plain</title><body style="margin: 0; background: #2060c0"></body>)";

// A page that binds the close key to something of its own.
const QByteArray KeepingPage = R"(<!doctype html><title>Plain</title><body style="margin: 0; background: #2060c0">
<script>
addEventListener('keydown', event => {
    if (event.key === 'F4' && event.altKey) {
        event.preventDefault();
        document.title = 'Kept';
    }
});
</script></body>)";

QRgb colourAt(QPoint point)
{
    return test::grabScreen(QRect(point, QSize(1, 1))).pixel(0, 0);
}

bool isPageColour(QRgb colour)
{
    const auto near = [](int a, int b) { return qAbs(a - b) <= 8; };
    return near(qRed(colour), qRed(PageColour)) && near(qGreen(colour), qGreen(PageColour))
           && near(qBlue(colour), qBlue(PageColour));
}

} // namespace

/// A page that a link opens in a tab web widget of its own.
class TestTabWebPage : public QObject
{
    Q_OBJECT

private slots:
    void theTabBarStaysVisibleAndTakesClicks()
    {
        test::SuiteRun run;
        test::PageServer server;
        server.addPage("/plain.html", PlainPage);
        test::setSwitches({{"Servers", QJsonObject{{"root", server.trustedUrl("/").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        QVERIFY(run.start({test::tabBrowserLink(server.trustedUrl("/plain.html"), "plain")}));
        E2E_COMPARE(run.currentTab(), QString("Plain"));

        // The page fills the page stack, below the header and tab bars, which stay on screen.
        const test::Seen area = run.await("ZDrovCentralArea");
        const test::Seen view = run.await("QWebEngineView");
        QVERIFY(area && view);
        QVERIFY2(area.rect.contains(view.rect), qPrintable(QString("view %1,%2 %3x%4 outside the page stack %5,%6")
                                                               .arg(view.rect.x())
                                                               .arg(view.rect.y())
                                                               .arg(view.rect.width())
                                                               .arg(view.rect.height())
                                                               .arg(area.rect.x())
                                                               .arg(area.rect.y())));
        E2E_VERIFY(isPageColour(colourAt(area.rect.center())));
        const test::Seen start = run.findAll("ZDrovTab").value(0);
        QVERIFY(start && start.text != "Plain");
        QVERIFY(!isPageColour(colourAt(start.rect.center())));
        run.savePicture("tabwebpage");

        // A real click on the start tab reaches it.
        test::click(start.rect.center());
        E2E_COMPARE(run.currentTab(), start.text);
        QCOMPARE(run.tabs(), QStringList{"Plain"});
    }

    // The window manager leaves the close key to the window for a moment whenever the keyboard's map changes. With
    // the page in the keyboard, the page leaves the key to the window, which closes as it would for any other widget;
    // a page that uses the key itself keeps it, and the window stays.
    void closeKeyThatThePageLeavesClosesTheWindow_data()
    {
        QTest::addColumn<bool>("pageKeepsIt");
        QTest::newRow("page leaves it") << false;
        QTest::newRow("page keeps it") << true;
    }

    void closeKeyThatThePageLeavesClosesTheWindow()
    {
        QFETCH(bool, pageKeepsIt);
        test::SuiteRun run;
        test::PageServer server;
        server.addPage("/plain.html", pageKeepsIt ? KeepingPage : PlainPage);
        test::setSwitches({{"Servers", QJsonObject{{"root", server.trustedUrl("/").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        QProcess *shell = run.start({test::tabBrowserLink(server.trustedUrl("/plain.html"), "plain")});
        QVERIFY(shell);
        E2E_COMPARE(run.currentTab(), QString("Plain"));
        const test::Seen view = run.await("QWebEngineView");
        const test::Seen window = run.await("ZDrovMainWindow");
        QVERIFY(view && window);
        test::click(view.rect.center());
        E2E_VERIFY(run.find("QQuickWidget").is("focused"));

        QVERIFY(test::sendKeyToWindow(window.window(), F4Symbol, Qt::AltModifier));
        if (!pageKeepsIt) {
            QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);
            return;
        }
        E2E_COMPARE(run.currentTab(), QString("Kept"));
        // A close handed on would follow the page's answer closely.
        QVERIFY(!shell->waitForFinished(2000));
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestTabWebPage)
#include "tst_tabwebpage.moc"
