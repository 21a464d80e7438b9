#include "support/desktop.h"
#include "support/pageserver.h"
#include "support/shell/draggingrun.h"
#include "support/shell/placedwindow.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A web tab of the real shell and web module that another tab has hidden comes back as it was left: its page, the
// text typed into its form, its scroll place and its picture, at the size that the tab has now, with nothing else shown
// in its place on the way.

namespace {

// A form over a long page of bands, each of its own colour and drawn at the same place whatever the width, so that
// two pictures of the page at the same scroll place are the same over the width that they share. Its title tells what
// the page holds: whether it is visible, the form's text, the scroll place and the size of its window.
const QByteArray FormPage = R"html(<!doctype html><html><head><meta charset="utf-8"><title>loading</title><style>
html, body { margin: 0; }
div.band { position: relative; height: 240px; font: 32px sans-serif; padding-left: 16px; }
input { position: absolute; z-index: 1; left: 40px; top: 320px; width: 420px; font: 24px sans-serif;
        caret-color: transparent; outline: none; }
</style></head><body><input id="field"><script>
for (let band = 0; band < 40; ++band) {
    const div = document.createElement("div");
    div.className = "band";
    div.style.background = "hsl(" + (band * 37 % 360) + ", 70%, " + (35 + band % 3 * 15) + "%)";
    div.textContent = "band " + band;
    document.body.appendChild(div);
}
function tell() {
    document.title = [document.visibilityState, field.value, Math.round(scrollY), innerWidth + "x" + innerHeight]
                         .join(";");
}
for (const what of ["scroll", "resize", "visibilitychange", "input"])
    (what === "input" ? field : what === "visibilitychange" ? document : window).addEventListener(what, tell);
tell();
</script></body></html>)html";

constexpr QRgb OtherColour = 0xff00ccff;
const QByteArray OtherPage = R"(<!doctype html><html><head><title>Other</title><style>html, body { margin: 0;
height: 100%; background: #00ccff; }</style></head><body></body></html>)";
// The typed text, and the wheel's steps down the page.
constexpr char Typed[] = "typed words";
constexpr int WheelSteps = 3;
// The tab is hidden for a moment before it is shown again, time for the shell to let its pictures go.
constexpr int HiddenMs = 1000;
// How a web tab comes back in view.
enum class Return { TabClicked, Keys, Window, TornOff, MergedBack, FromDocument };

QString browserLink(const QUrl &address)
{
    return "plugin://pageBrowser?" + QString::fromLatin1(address.toEncoded().toBase64());
}

// What the page says of itself, from its tab's title.
struct PageState
{
    QString visibility, text;
    int scrollY = -1;
    QSize window;

    static PageState of(const QString &title)
    {
        const QStringList parts = title.split(';');
        if (parts.size() != 4)
            return {};
        const QStringList size = parts[3].split('x');
        return {parts[0], parts[1], parts[2].toInt(), QSize(size.value(0).toInt(), size.value(1).toInt())};
    }
    bool operator==(const PageState &other) const
    {
        return visibility == other.visibility && text == other.text && scrollY == other.scrollY
               && window == other.window;
    }
};

char *toString(const PageState &state)
{
    return QTest::toString(QString("%1, \"%2\", at %3, %4x%5")
                               .arg(state.visibility, state.text)
                               .arg(state.scrollY)
                               .arg(state.window.width())
                               .arg(state.window.height()));
}

// The page's state as its tab, the only one whose title has the form, tells it.
PageState formState(const test::SuiteRun &run)
{
    for (const QString &title : run.tabs()) {
        const PageState state = PageState::of(title);
        if (!state.visibility.isEmpty())
            return state;
    }
    return {};
}

QString formTab(const test::SuiteRun &run)
{
    for (const QString &title : run.tabs()) {
        if (!PageState::of(title).visibility.isEmpty())
            return title;
    }
    return {};
}

// The scroll bar at the view's right, left out where two pictures of different widths are compared.
constexpr int ScrollBarRoom = 24;

// Each pixel of \a picture that \a page has too, but at the scroll bar, is either the other tab's colour, not yet drawn
// over, or the page's pixel there: a frame of another size, stretched, or a blank view is neither.
bool isOtherOrPage(const QImage &picture, const QImage &page)
{
    const int width = qMin(picture.width(), page.width()) - ScrollBarRoom;
    const int height = qMin(picture.height(), page.height());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y) | 0xff000000;
            if (pixel != OtherColour && pixel != (page.pixel(x, y) | 0xff000000))
                return false;
        }
    }
    return true;
}

bool showsPage(const QImage &picture, const QImage &page)
{
    const QRect shared(0, 0, qMin(picture.width(), page.width()) - ScrollBarRoom,
                       qMin(picture.height(), page.height()));
    return picture.copy(shared) == page.copy(shared);
}

} // namespace

Q_DECLARE_METATYPE(Return)

class HiddenWebTabsTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

    // Hides the form's tab behind the other one and shows it again with a click on its tab, looking at the view all
    // the while until it shows \a page: each of the pictures on the way is the other tab or the page, partly drawn.
    // The hidden page keeps its state, \a left, and learns of nothing but its hiding.
    void hideAndShowAgain(test::SuiteRun &run, PageState left, const std::function<void()> &whileHidden,
                          const QImage &page)
    {
        run.showTab("Other");
        E2E_COMPARE(run.currentTab(), QString("Other"));
        left.visibility = "hidden";
        E2E_COMPARE(formState(run), left);
        QTest::qWait(HiddenMs);
        QCOMPARE(formState(run), left);
        whileHidden();
        if (QTest::currentTestFailed())
            return;
        // The view's place is that of the other tab's; the pictures are taken from the click on.
        const test::Seen tab = run.await("ZDrovTab", formTab(run));
        const QRect view = run.await("QWebEngineView").rect;
        QVERIFY(tab && !view.isEmpty());
        test::movePointer(tab.rect.center());
        QProcess click;
        click.start(QStandardPaths::findExecutable("xdotool"), {"click", "1"});
        QElapsedTimer looking;
        looking.start();
        QImage seen = test::grabScreen(view);
        for (; !showsPage(seen, page) && looking.elapsed() < test::Patience; seen = test::grabScreen(view)) {
            if (!isOtherOrPage(seen, page)) {
                test::savePicture(seen, "hiddenwebtabs/between");
                QFAIL("the view showed a picture that was neither the other tab nor its page");
            }
        }
        QVERIFY(showsPage(seen, page));
        QVERIFY(click.waitForFinished(test::Patience));
    }

private:
    // The form page in a tab of its own, in a window of 1200 x 900, with the words typed into its field.
    void typeIntoTheForm(test::SuiteRun &run, QProcess *&shell, test::Seen &view)
    {
        test::trustOrigins({m_server.trustedUrl().toString()});
        shell = run.start({browserLink(m_server.trustedUrl("/form.html"))});
        QVERIFY(shell);
        QVERIFY(test::placeMainWindow(run, QRect(0, 0, 1200, 900)));
        E2E_COMPARE(formState(run).visibility, QString("visible"));
        view = run.await("QWebEngineView");
        QVERIFY(view);
        test::click(view.rect.topLeft() + QPoint(200, 335));
        run.type(Typed);
        E2E_COMPARE(formState(run).text, QString(Typed));
    }

private slots:
    void initTestCase()
    {
        m_server.addPage("/form.html", FormPage);
        m_server.addPage("/other.html", OtherPage);
    }

    void aHiddenWebTabComesBackAsItWasLeft()
    {
        test::SuiteRun run;
        QProcess *shell = nullptr;
        test::Seen view;
        typeIntoTheForm(run, shell, view);
        if (QTest::currentTestFailed())
            return;

        // Down the page while the form still shows.
        test::movePointer(view.rect.center());
        test::xdotool({"click", "--repeat", QString::number(WheelSteps), "--delay", "50", "5"});
        E2E_VERIFY(formState(run).scrollY > 0);
        const QImage left = test::settledPicture(view.rect);
        QVERIFY(!left.isNull());
        const PageState leftState = formState(run);
        QVERIFY2(leftState.scrollY > 0 && leftState.scrollY < 320, toString(leftState));
        QCOMPARE(leftState.window, view.rect.size());
        test::savePicture(left, "hiddenwebtabs/left");

        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/other.html"))})), 0);
        E2E_COMPARE(run.currentTab(), QString("Other"));
        hideAndShowAgain(
            run, leftState, [] {}, left);
        if (QTest::currentTestFailed())
            return;
        E2E_COMPARE(test::grabScreen(view.rect), left);
        QCOMPARE(formState(run), (PageState{"visible", Typed, leftState.scrollY, view.rect.size()}));

        // The window becomes smaller while the tab is hidden: the page is drawn at the view's new size, the same as
        // before where the two sizes meet, but for the scroll bar at the right.
        hideAndShowAgain(
            run, leftState, [&] { QVERIFY(test::placeMainWindow(run, QRect(0, 0, 1000, 800))); }, left);
        if (QTest::currentTestFailed())
            return;
        const test::Seen smaller = run.await("QWebEngineView");
        QVERIFY(smaller.rect.width() < view.rect.width() && smaller.rect.height() < view.rect.height());
        E2E_COMPARE(formState(run), (PageState{"visible", Typed, leftState.scrollY, smaller.rect.size()}));
        test::savePicture(test::grabScreen(smaller.rect), "hiddenwebtabs/resized");
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // Back in a web tab, or in its window, typing goes on where it was: in the form's field, after the text typed
    // before.
    void aWebTabShownAgainHasTheKeyboardWhereItWas_data()
    {
        QTest::addColumn<Return>("back");
        QTest::newRow("its tab clicked") << Return::TabClicked;
        QTest::newRow("ctrl+Tab") << Return::Keys;
        QTest::newRow("the window minimized and brought back") << Return::Window;
        QTest::newRow("its tab torn off into a window of its own") << Return::TornOff;
        QTest::newRow("its tab torn off and dragged back") << Return::MergedBack;
        // A document's window, another program's, held the keyboard.
        QTest::newRow("its tab clicked after a document's") << Return::FromDocument;
    }

    void aWebTabShownAgainHasTheKeyboardWhereItWas()
    {
        QFETCH(Return, back);
        test::DraggingRun run;
        QProcess *shell = nullptr;
        test::Seen view;
        typeIntoTheForm(run, shell, view);
        if (QTest::currentTestFailed())
            return;
        // The pointer rests on the form's field since the click into it, and the page draws the field's border
        // otherwise while the pointer is over it: whether it has been told again where the pointer is by the time that
        // its window is back is the window system's timing. Off the window, the pointer leaves the picture alone.
        if (back == Return::Window)
            test::movePointer(view.rect.bottomRight() + QPoint(100, 100));
        const QImage shown = test::settledPicture(view.rect);
        QVERIFY(!shown.isNull());

        if (back == Return::Window) {
            const QString window = QString::number(run.find("ZDrovMainWindow").window());
            test::xdotool({"windowminimize", window});
            E2E_VERIFY(!run.find("QWebEngineView"));
            test::xdotool({"windowactivate", window});
            E2E_VERIFY(run.find("QWebEngineView"));
            E2E_COMPARE(test::grabScreen(view.rect), shown);
        } else if (back == Return::TornOff || back == Return::MergedBack) {
            QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/other.html"))})), 0);
            E2E_COMPARE(run.currentTab(), QString("Other"));
            QVERIFY(run.makeRoom());
            const quint32 first = run.find("ZDrovMainWindow").window();
            QVERIFY(run.tearOff(formTab(run)));
            const test::Seen torn = run.await("ZDrovTab", formTab(run));
            QVERIFY(torn && torn.window() != first);
            QVERIFY(test::DraggingRun::keyboardIsIn(torn.window()));
            if (back == Return::MergedBack) {
                QVERIFY(run.dragWindow(formTab(run), run.pointOf("Other", 0.2),
                                       [&] { return run.findAll("ZDrovMainWindow").size() == 1; }));
                E2E_COMPARE(run.currentTab(), formTab(run));
                QVERIFY(test::DraggingRun::keyboardIsIn(first));
            }
        } else if (back == Return::FromDocument) {
            test::writeFile(run.path("a.docx"), "mine");
            QCOMPARE(run.awaitExit(run.launch({run.path("a.docx")})), 0);
            QVERIFY(run.awaitEditing("mine"));
            run.type("!");
            QVERIFY(run.awaitEditing("!mine"));
            E2E_COMPARE(formState(run).visibility, QString("hidden"));
            const test::Seen tab = run.await("ZDrovTab", formTab(run));
            QVERIFY(tab);
            test::click(tab.rect.center());
        } else {
            QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/other.html"))})), 0);
            E2E_COMPARE(run.currentTab(), QString("Other"));
            E2E_COMPARE(formState(run).visibility, QString("hidden"));
            if (back == Return::Keys) {
                test::pressKeys("ctrl+Tab");
            } else {
                const test::Seen tab = run.await("ZDrovTab", formTab(run));
                QVERIFY(tab);
                test::click(tab.rect.center());
            }
        }
        E2E_COMPARE(formState(run).visibility, QString("visible"));
        // The page has the size of its view, in whichever window it is now.
        const test::Seen now = run.await("QWebEngineView");
        E2E_COMPARE(formState(run).window, now.rect.size());
        run.type(" and more");
        E2E_COMPARE(formState(run).text, QString(Typed) + " and more");
        if (back == Return::FromDocument) {
            run.showTab("a.docx");
            QVERIFY(run.awaitEditing("!mine"));
        }
        // The keys of the shell still reach it from the page.
        if (back == Return::TabClicked || back == Return::Keys) {
            test::pressKeys("ctrl+Tab");
            E2E_COMPARE(run.currentTab(), QString("Other"));
        }
    }

    // A web tab that a later launch opens has the keyboard in its page once the page shows: Tab goes to the form's
    // field, not to the shell's buttons, such as the tab's close button, whose next space would close the tab.
    void aNewWebTabHasTheKeyboardInItsPage()
    {
        test::SuiteRun run;
        test::trustOrigins({m_server.trustedUrl().toString()});
        QVERIFY(run.start({browserLink(m_server.trustedUrl("/other.html"))}));
        QVERIFY(test::placeMainWindow(run, QRect(0, 0, 1200, 900)));
        E2E_COMPARE(run.currentTab(), QString("Other"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/form.html"))})), 0);
        E2E_COMPARE(formState(run).visibility, QString("visible"));
        test::pressKeys("Tab");
        run.type(Typed);
        E2E_COMPARE(formState(run).text, QString(Typed));
        QCOMPARE(run.tabs().size(), 2);
    }

    // A page that shows in place of the words that it is loading has the keyboard too.
    void aPageThatShowsAfterItsLoadingWordsHasTheKeyboard()
    {
        // Holds the page's request until the tab says that it is loading; anything else it is asked is not there.
        QTcpServer slow;
        QVERIFY(slow.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> held;
        connect(&slow, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *socket = slow.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                    if (!socket->readAll().startsWith("GET /form.html ")) {
                        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        socket->disconnectFromHost();
                    } else {
                        held = socket;
                    }
                });
            }
        });
        const QUrl form(QString("http://127.0.0.1:%1/form.html").arg(slow.serverPort()));
        test::SuiteRun run;
        test::trustOrigins({m_server.trustedUrl().toString()});
        QVERIFY(run.start({browserLink(m_server.trustedUrl("/other.html"))}));
        QVERIFY(test::placeMainWindow(run, QRect(0, 0, 1200, 900)));
        E2E_COMPARE(run.currentTab(), QString("Other"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(form)})), 0);
        QVERIFY(run.await("QLabel", "Loading the page..."));
        QVERIFY(held);
        held->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                    + QByteArray::number(FormPage.size()) + "\r\nConnection: close\r\n\r\n" + FormPage);
        held->disconnectFromHost();
        E2E_COMPARE(formState(run).visibility, QString("visible"));
        test::pressKeys("Tab");
        run.type(Typed);
        E2E_COMPARE(formState(run).text, QString(Typed));
        QCOMPARE(run.tabs().size(), 2);
    }
};

DROV_GUI_TEST_MAIN(HiddenWebTabsTest)
#include "tst_hiddenwebtabs.moc"
