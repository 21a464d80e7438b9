#include "crashedshell.h"
#include "support/accessibilitybus.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <QJsonDocument>
#include <QJsonObject>
#include <csignal>

#include <csignal>

// Web tabs of the real shell and web module: what a start loads, what a page at each kind of origin may reach, what a
// tab shows and does and how it comes back, and the shell without its web module.

namespace {

// The title is what the tests wait for as the tab's text, and the link names the icon that
// initTestCase serves at /icon.png.
const QByteArray TitledPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>Fixture page</title>
<link rel="icon" href="/icon.png"></head><body style="background:#2e8b57">fixture</body></html>)";

// Each page tells the server what it reached, one request for each answer: /report/<page>/<what>/<answer>.
const QByteArray ReportingPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>%1</title></head><body>
<script>
function report(what, answer) {
    new Image().src = "/report/%1/" + what + "/" + encodeURIComponent(String(answer));
}
if (typeof window.drov !== "object") {
    report("bridge", "none");
} else {
    drov.call("getSkinInterfaceVersion", {}, {}).then(function (r) {
        report("handler", r.callstatus === "error" ? r.errormsg : "ok");
    });
    drov.call("addEventListener", {event: "onloginchanged", callback: "heard"}, {}).then(function (r) {
        report("listener", r.callstatus === "error" ? r.errormsg : "ok");
    });
    // A browser tab gets the handler object alone; views of the suite's own pages get the script core's objects too.
    if (!drov.WebDockPanelBase) {
        report("dock", "absent");
    } else {
        drov.WebDockPanelBase.getVersion().then(function (r) {
            report("dock", r.code === 0 ? r.value.version : r.error);
        });
    }
    if (drov.Application)
        setTimeout(function () { report("name", String(drov.Application.DrovName)); }, 500);
}
</script>%2</body></html>)";

// Fills the template for one page: name goes into the title and into the report paths, extra into
// the body behind the script.
QByteArray reportingPage(const QByteArray &name, const QByteArray &extra = {})
{
    // QByteArray::replace changes its object in place and replaces each occurrence, so it works on
    // a copy of the constant. The name goes in first: percent signs in extra, such as those of an
    // encoded address, are then not taken for a placeholder.
    return QByteArray(ReportingPage).replace("%1", name).replace("%2", extra);
}

// The libraries that only web views need, as the run's processes map them.
QStringList webLibrariesMapped(const QList<qint64> &pids)
{
    // These are the beginnings of file names, without the ".so" and version that follow. The
    // results carry them as they stand here, and the tests filter by them.
    static const QStringList libraries = {"libQt5WebEngineCore", "libQt5WebEngineWidgets", "libQt5WebChannel",
                                          "libQt5Network"};
    // Each entry is a process and a library, such as "4711 libQt5WebChannel", so that a failed
    // comparison shows which process loaded what.
    QStringList mapped;
    for (const qint64 pid : pids) {
        const QByteArray maps = test::readFile(QString("/proc/%1/maps").arg(pid));
        for (const QString &library : libraries) {
            // The slash and the ".so" hold the match to the whole stem of a file name: a library
            // whose name merely begins like one of these, or ends like it, does not count.
            if (maps.contains("/" + library.toLatin1() + ".so"))
                mapped << QString("%1 %2").arg(pid).arg(library);
        }
    }
    // One process adds a library once at most, however many mappings it has of it; repeats could
    // come only from a pid that is listed twice.
    mapped.removeDuplicates();
    return mapped;
}

// Gives the parent's pid from the process's stat line, or 0 where the text has no such field. As
// withDescendants looks only at entries that begin with 1 to 9, 0 is not among the pids it
// gathers.
qint64 parentOf(qint64 pid)
{
    // The second field is the program's name in parentheses, which may itself hold spaces and
    // parentheses, so the fields are counted from the last closing one. From "42 (a) b) S 7 42"
    // the text behind it is "S 7 42": field 0 is the state and field 1 the parent, 7.
    const QByteArray stat = test::readFile(QString("/proc/%1/stat").arg(pid));
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The engine starts its processes with an environment of its own, which lacks the run's mark: they are found as
// descendants of the run's programs.
QList<qint64> withDescendants(QList<qint64> pids)
{
    // The list of processes is taken once. A process that starts during the search is not found,
    // nor is one whose parent has ended and which has been handed to a process outside the run;
    // tests that wait for a process therefore ask anew.
    const QStringList entries = QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs);
    // One pass is not enough, as a child may be listed before its parent: with 9 the parent of 100
    // and 100 the parent of 10, names sort as 10, 100, 9. The first pass adds 100, the second 10,
    // and the third adds nothing and ends the loop.
    for (bool grown = true; grown;) {
        grown = false;
        for (const QString &entry : entries) {
            const qint64 pid = entry.toLongLong();
            if (!pids.contains(pid) && pids.contains(parentOf(pid))) {
                pids << pid;
                grown = true;
            }
        }
    }
    return pids;
}

// Takes any process of the engine's helper program as a sign that the engine has started, whatever
// its type. renderProcesses is narrower and asks for the renderer type too.
bool runsRenderProcess(const QList<qint64> &run)
{
    for (const qint64 pid : withDescendants(run)) {
        if (test::readFile(QString("/proc/%1/cmdline").arg(pid)).contains("QtWebEngineProcess"))
            return true;
    }
    return false;
}

// What the run's programs have logged.
QString loggedText(const test::SuiteRun &run)
{
    // The log directory lies beside the run's own directory. If it does not exist yet, the list of
    // files is empty and so is the text, which lets a caller ask again until a line appears.
    const QDir logs(run.path("../data/ardooffice/log"));
    QString text;
    for (const QString &name : logs.entryList(QDir::Files))
        text += QString::fromUtf8(test::readFile(logs.filePath(name)));
    return text;
}

// The engine's render processes among the run's.
QList<qint64> renderProcesses(const QList<qint64> &run)
{
    QList<qint64> found;
    for (const qint64 pid : withDescendants(run)) {
        // A process that has been killed but not yet reaped still has its directory in /proc, but
        // its command line reads as empty. It is therefore no longer counted here, although a
        // check for the directory would still find it.
        const QByteArray command = test::readFile(QString("/proc/%1/cmdline").arg(pid));
        if (command.contains("QtWebEngineProcess") && command.contains("--type=renderer"))
            found << pid;
    }
    return found;
}

// The colours carry a full alpha byte because the pixels read from the screen are given one before
// they are compared. Each page fills its view with one colour, so that a single pixel tells which
// page is drawn.
constexpr QRgb PageA = 0xffffcc00;
constexpr QRgb PageB = 0xff00ccff;
// The favicon's sizes, each of its own colour: the tab shows the 16.
const std::pair<int, QRgb> IconSizes[] = {{32, 0xff00ff00}, {16, 0xffff0000}, {48, 0xff0000ff}};

// Gives a square picture of one colour as PNG data. The buffer writes into bytes, which has to
// outlive it.
QByteArray png(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a page that is nothing but a coloured area, with head added to its head element for icons
// and scripts.
QByteArray page(const char *title, QRgb background, const QByteArray &head = {})
{
    // The alpha is cut off and the colour padded to six digits: PageB, 0xff00ccff, becomes
    // 0x00ccff, which prints as "ccff" and is filled up to "00ccff". Unpadded, "#ccff" would be
    // read by CSS as a short form with an alpha digit, a different colour. The three arguments go
    // in with one call of arg, so percent signs in head are left alone.
    return QString("<!doctype html><html><head><title>%1</title>%2<style>html,body{margin:0;height:100%;"
                   "background:#%3}</style></head><body></body></html>")
        .arg(title, QString::fromUtf8(head), QString::number(background & 0xffffff, 16).rightJustified(6, '0'))
        .toUtf8();
}

// Page A has the three favicons and opens page B when it is clicked.
void addPages(test::PageServer &server)
{
    // Gathers the head of page A while the icons are served: one link element for each size, then
    // the script that opens page B.
    QByteArray icons;
    for (const auto &[size, colour] : IconSizes) {
        const QString path = QString("/icon%1.png").arg(size);
        server.addPage(path, png(size, colour), "image/png");
        // Both "%1" take the size, so the first entry gives sizes="32x32" and "/icon32.png". The
        // sizes are declared so that the one that fits can be chosen without regard to the order
        // of the links.
        icons += QString("<link rel=\"icon\" sizes=\"%1x%1\" href=\"%2\">").arg(size).arg(path).toUtf8();
    }
    icons += "<script>addEventListener('click', () => window.open('/b.html'))</script>";
    server.addPage("/a.html", page("Page A", PageA, icons));
    server.addPage("/b.html", page("Page B", PageB));
    server.addPage("/cowork.html", page("Cooperation", PageB));
}

// Input that the shell must refuse or take apart without harm; the page then shows that it and the shell go on.
const QByteArray HostilePage = R"js(<!doctype html><html><head><meta charset="utf-8"><title>Hostile</title></head><body>
<script>
function report(what, answer) {
    new Image().src = "/report/hostile/" + what + "/" + encodeURIComponent(String(answer));
}
function raw(text) {
    document.dispatchEvent(new CustomEvent("drov-to-shell", {detail: text}));
}
raw("not json");
raw("[1, 2]");
raw(JSON.stringify({id: "raw", object: "", method: "getSkinInterfaceVersion", args: {}, props: {},
                    padding: "x".repeat(17 * 1024 * 1024)}));
raw(JSON.stringify({id: "raw", object: "Nope", method: "x", args: [{"$drovFn": 12345}]}));
var pending = [
    drov.call("noSuchMethod", {}, {}).then(function (r) { report("unknown", r.errormsg); }),
    drov.call("getSkinIcon", "not an object", 7).then(function (r) { report("wrong-types", r.callstatus); }),
    drov.call("addEventListener", {event: "onloginchanged", callback: "alert(1)"}, {}).then(function (r) {
        report("callback-text", r.callstatus);
    })
];
["drovimg://skin/icon/0/20000/20000/x", "drovimg://skin/icon/0/abc/16/x", "drovimg://other/icon/0/16/16/x"]
    .forEach(function (address, index) {
        pending.push(fetch(address).then(function (r) { return r.arrayBuffer(); }).then(function (bytes) {
            report("image" + index, bytes.byteLength);
        }, function () { report("image" + index, "refused"); }));
    });
Promise.all(pending).then(function () {
    return drov.call("getSkinInterfaceVersion", {}, {});
}).then(function (r) { report("after", r.callstatus === "error" ? r.errormsg : "ok"); });
</script></body></html>)js";

// Builds the link that a launched program hands to the shell: the page type, then the address in
// base64, which keeps the address's own question marks and ampersands out of the link.
QString browserLink(const QUrl &address, const QString &pageType = "pageBrowser")
{
    return QString("plugin://%1?%2").arg(pageType, QString::fromLatin1(address.toEncoded().toBase64()));
}

// The form in which the suite's own pages hand an address on.
QString describedLink(const QUrl &address)
{
    // Here the base64 holds a JSON object with the address as one of its members, where
    // browserLink encodes the bare address. The page type is fixed, so a test row's own page type
    // has no part in it.
    const QJsonObject described{{"url", address.toString()}, {"toolbar", false}};
    return "plugin://pageBrowser?"
           + QString::fromLatin1(QJsonDocument(described).toJson(QJsonDocument::Compact).toBase64());
}

// Gives the colour in the middle of the widget of that kind as it stands on the screen, whatever
// window that comes from.
QRgb centreOf(const test::SuiteRun &run, const char *kind)
{
    // A widget that is not there gives 0. Every colour that is read has its alpha set, so 0 can
    // equal none of the expected colours and a caller can keep asking until the view appears.
    const test::Seen seen = run.find(kind);
    return seen ? test::grabScreen(seen.rect).pixel(seen.rect.width() / 2, seen.rect.height() / 2) | 0xff000000 : 0;
}

// How many pixels of the tab have each favicon's colour.
QList<int> iconColoursOf(const test::SuiteRun &run, const QString &tab)
{
    // Without the tab the picture is empty, both loops over pixels run zero times and the counts
    // are 0, 0, 0, in the order of IconSizes.
    const test::Seen seen = run.find("ZDrovTab", tab);
    const QImage picture = seen ? test::grabScreen(seen.rect) : QImage();
    QList<int> counts;
    // Only exact matches count. An icon that was scaled to fit would show in the number of its
    // pixels, or in blended colours that match nothing.
    for (const auto &[size, colour] : IconSizes) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                count += (picture.pixel(x, y) | 0xff000000) == colour;
        }
        counts << count;
    }
    return counts;
}

} // namespace

// The functions share one server, whose counts go on from test to test: a test that opens a page
// which others open too notes the count first and compares with that. Tests that compare with
// fixed numbers of loads have a server of their own. Each test has its own SuiteRun, so no shell
// is carried over.
class WebTabsTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

    // Opens the server's page at path in a run that a screen reader listens to, until its tab bears the title.
    void openHeard(test::AccessibilityBus &bus, test::SuiteRun &run, const QString &path, const QString &title) const
    {
        // A failed QVERIFY returns from this helper only, not from the test that called it.
        // Callers therefore ask QTest::currentTestFailed() afterwards and return themselves;
        // without that they would go on with a shell that may not run.
        QVERIFY2(bus.isReady(), qPrintable(bus.failure()));
        // The bus is added to the run's environment before the start, since a process gets its
        // environment when it is started.
        bus.addTo(run.environment());
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl(path))})), 0);
        E2E_COMPARE(run.tabs(), QStringList(title));
    }

    // Names the shared server as the root server and its trusted origin as a trusted one. Tests
    // call it once they have made their SuiteRun and before they start the shell.
    void trustTheServer() const
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
    }

private slots:
    // Qt Test calls this once before the first test. The pages stay served for all of the tests,
    // so a path is not to be given a second meaning by one of them.
    void initTestCase()
    {
        m_server.addPage("/titled.html", TitledPage);
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QBuffer png;
        // This buffer has a byte array of its own, which data() gives back after the picture has
        // been saved into it.
        png.open(QIODevice::WriteOnly);
        icon.save(&png, "PNG");
        m_server.addPage("/icon.png", png.data(), "image/png");
        // Opens its window while it loads, without a click, so the test needs no input to get the
        // second tab.
        m_server.addPage("/opener.html", R"(<!doctype html><title>Opener</title><script>
            window.open("/titled.html");</script>)");
        m_server.addPage("/hostile.html", HostilePage);
        m_server.addPage("/trusted.html", reportingPage("trusted"));
        m_server.addPage("/foreign.html", reportingPage("foreign"));
        m_server.addPage("/framed.html", reportingPage("framed"));
        // A page of the trusted origin around a frame of the foreign one. Both report, under
        // different names, which keeps the answers of the frame apart from those of the page that
        // holds it.
        m_server.addPage("/framing.html",
                         reportingPage("framing", "<iframe src=\"" + m_server.foreignUrl("/framed.html").toEncoded()
                                                      + "\"></iframe>"));
        // The page is asked for at the trusted origin and goes on to the foreign one at once, so
        // it tests whether the trust in the first address outlives the move. location.replace puts
        // the new page in the place of the old one in the history.
        m_server.addPage("/leaving.html", R"(<!doctype html><title>leaving</title><script>
            location.replace(")" + m_server.foreignUrl("/left.html").toEncoded()
                                              + R"(");</script>)");
        m_server.addPage("/left.html", reportingPage("left"));
        // The script writes the ratio into the title, so the tab's text gives the number: "ratio
        // 1" or "ratio 2".
        m_server.addPage("/ratio.html", R"(<!doctype html><script>
            document.title = "ratio " + window.devicePixelRatio;</script>)");
        m_server.addPage("/ratio-elsewhere.html", R"(<!doctype html><title>going</title><script>
            location.replace(")" + m_server.foreignUrl("/ratio.html").toEncoded()
                                                      + R"(");</script>)");
    }

    void aStartLoadsNoWebLibrariesAndTheFirstWebTabDoes()
    {
        test::SuiteRun run;
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        // What the start page loads later, it loads within a moment of showing.
        for (int look = 0; look < 20; ++look) {
            // Twenty looks with 100 ms between them cover at least two seconds. Each look lists
            // the processes anew, so one that starts meanwhile is examined too.
            QCOMPARE(webLibrariesMapped(withDescendants(run.processes())), QStringList());
            QVERIFY(!runsRenderProcess(run.processes()));
            QTest::qWait(100);
        }

        // Other tests ask the shared server for this page too, so the count is compared with its
        // value before the launch.
        const int loads = m_server.requests("/titled.html");
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        E2E_COMPARE(run.tabs(), QStringList("Fixture page"));
        QCOMPARE(m_server.requests("/titled.html"), loads + 1);
        // The first look has shown that no such process ran, so one that is found now was started
        // for the tab.
        E2E_VERIFY(runsRenderProcess(run.processes()));
        const QStringList mapped = webLibrariesMapped(withDescendants(run.processes()));
        // The entries are pairs of pid and library, and one process is enough: which of the run's
        // processes maps the library is left open.
        QVERIFY2(mapped.filter("libQt5WebEngineCore").size() >= 1, qPrintable(mapped.join(", ")));
        QVERIFY2(mapped.filter("libQt5WebChannel").size() >= 1, qPrintable(mapped.join(", ")));
    }

    // A page's menu offers what a view of the suite does, a screen reader hears its items as the arrows reach them, the
    // next time it opens too, and Return on Reload loads the page again. The engine's items to save the page or show
    // its source, which did nothing, are not offered; its menu was heard as a panel without items, and a second menu's
    // items were heard of as nothing.
    void aPagesMenuOffersWhatWorksAndIsHeard()
    {
        test::AccessibilityBus bus;
        test::SuiteRun run;
        openHeard(bus, run, "/titled.html", "Fixture page");
        if (QTest::currentTestFailed())
            return;
        // The page has been loaded once by now; the number is kept so that exactly one more load,
        // that of Reload, can be shown at the end.
        const int loads = m_server.requests("/titled.html");
        bus.listen();
        // Joins the last event into one text, such as "focused menu item 'Reload'", so that a
        // failure prints what was heard instead. Before any event it is empty.
        const auto heardLast = [&] {
            const QList<test::AccessibleEvent> events = bus.events();
            return events.isEmpty()
                       ? QString()
                       : QString("%1 %2 '%3'").arg(events.last().kind, events.last().role, events.last().name);
        };
        // The first round closes the menu with nothing chosen, the second chooses Reload. As the
        // count may grow by one only over both, a load caused by Escape would fail the test as
        // well.
        for (const QString close : {"Escape", "Return"}) {
            QVERIFY(run.click("QWebEngineView", {}, Qt::RightButton) && run.await("MenuItem", "Reload"));
            for (const char *unserved : {"Save page", "View page source"})
                QVERIFY2(!run.find("MenuItem", unserved), unserved);
            // The events of the first round end with the same text that the second waits for. Left
            // in place, they would satisfy the second round before its menu was heard at all.
            bus.clearEvents();
            // Back and Forward lead nowhere from the first page: the first item that the arrows reach is Reload.
            test::pressKeys("Down");
            QVERIFY2(QTest::qWaitFor([&] { return heardLast() == "focused menu item 'Reload'"; }, test::Patience),
                     qPrintable(heardLast()));
            test::pressKeys(close);
            // The old menu has to be gone before the next round, whose wait for an item named
            // Reload could otherwise be met by the menu that is just closing.
            QVERIFY(QTest::qWaitFor([&] { return !run.find("MenuItem", "Reload"); }, test::Patience));
        }
        E2E_COMPARE(m_server.requests("/titled.html"), loads + 1);
    }

    void aPagesMenuOpensFromTheKeys_data()
    {
        // Each row is a key or a chord in the form that pressKeys takes; the test itself is the
        // same for both.
        QTest::addColumn<QString>("keys");
        QTest::newRow("menu key") << "Menu";
        QTest::newRow("shift+F10") << "shift+F10";
    }

    // The keyboard's own ways to a menu open the page's menu where the keys are, at its first item that leads
    // anywhere, which a screen reader hears.
    void aPagesMenuOpensFromTheKeys()
    {
        QFETCH(QString, keys);
        test::AccessibilityBus bus;
        test::SuiteRun run;
        openHeard(bus, run, "/titled.html", "Fixture page");
        if (QTest::currentTestFailed())
            return;
        // The click puts the keyboard's focus into the page, where the menu is to open. No arrow
        // key follows in this test: the item has to be focused by the opening itself.
        QVERIFY(run.click("QWebEngineView"));
        bus.listen();
        test::pressKeys(keys);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<test::AccessibleEvent> events = bus.events();
                return !events.isEmpty() && events.last().kind == "focused" && events.last().name == "Reload";
            },
            test::Patience));
        test::pressKeys("Escape");
        QVERIFY(QTest::qWaitFor([&] { return !run.find("MenuItem", "Reload"); }, test::Patience));
    }

    // An item of a page's menu follows the page's while the menu is open: the page goes on to an entry of its own
    // history as its menu opens, and Back, which led nowhere as the menu opened, is the first item that the arrows
    // reach once it leads back.
    void aPagesMenuFollowsThePage()
    {
        // The page changes its history 800 ms after the menu was asked for, which leaves the menu
        // time to open while Back still leads nowhere. The new title is set in the same step and
        // serves as the sign that the entry exists.
        m_server.addPage("/pushing.html", R"(<!doctype html><title>Pushing</title><body>pushing<script>
            addEventListener("contextmenu", function () {
                setTimeout(function () { history.pushState({}, "", "?on"); document.title = "Pushed"; }, 800);
            });</script>)");
        test::AccessibilityBus bus;
        test::SuiteRun run;
        openHeard(bus, run, "/pushing.html", "Pushing");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(run.click("QWebEngineView", {}, Qt::RightButton) && run.await("MenuItem", "Reload"));
        // Waits for the page's step before the arrow is pressed. Pressed earlier, Down would
        // rightly reach Reload and the test would say nothing of the change.
        E2E_COMPARE(run.tabs(), QStringList("Pushed"));
        bus.listen();
        test::pressKeys("Down");
        // Takes the first focused item with any name and leaves the name to the comparison below,
        // so a wrong item is reported by name instead of by a wait that runs out.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QList<test::AccessibleEvent> events = bus.events();
                return !events.isEmpty() && events.last().kind == "focused" && !events.last().name.isEmpty();
            },
            test::Patience));
        QCOMPARE(bus.events().last().name, QString("Back"));
        test::pressKeys("Escape");
    }

    void aPageThatOpensAWindowGetsATab()
    {
        test::SuiteRun run;
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/opener.html"))})), 0);
        // The titles are compared in sorted order, so the places of the two tabs in the row do not
        // matter here.
        E2E_COMPARE(run.sortedTabs(), QStringList({"Fixture page", "Opener"}));
    }

    // A page is as large as the widgets around it, at whatever scale the suite draws them, also on a site that it
    // moves on to, which a render process of its own draws.
    void aPageIsDrawnAtTheSuitesScale_data()
    {
        // The ratio follows from 96 dots per inch as the scale of 1: 192 / 96 = 2. The last row
        // opens a page that moves to the foreign origin and expects the same ratio there.
        QTest::addColumn<QString>("dotsPerInch");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("1 x") << "96"
                             << "/ratio.html"
                             << "ratio 1";
        QTest::newRow("2 x") << "192"
                             << "/ratio.html"
                             << "ratio 2";
        QTest::newRow("2 x, another site") << "192"
                                           << "/ratio-elsewhere.html"
                                           << "ratio 2";
    }

    void aPageIsDrawnAtTheSuitesScale()
    {
        QFETCH(QString, dotsPerInch);
        QFETCH(QString, page);
        QFETCH(QString, title);
        test::SuiteRun run;
        run.environment().insert("QT_DPI_TARGET", dotsPerInch);
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl(page))})), 0);
        E2E_COMPARE(run.tabs(), QStringList(title));
    }

    void refreshingATabWhoseRenderProcessDiedLoadsItAgain()
    {
        test::SuiteRun run;
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        const int loads = m_server.requests("/titled.html");
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        E2E_COMPARE(run.tabs(), QStringList("Fixture page"));
        E2E_COMPARE(m_server.requests("/titled.html"), loads + 1);
        QList<qint64> renderers;
        for (const qint64 pid : withDescendants(run.processes())) {
            if (test::readFile(QString("/proc/%1/cmdline").arg(pid)).contains("--type=renderer"))
                renderers << pid;
        }
        // Without this check an empty list would let the wait below succeed at once, as
        // std::none_of is true of nothing, and no process would have been killed.
        QVERIFY(!renderers.isEmpty());
        for (const qint64 pid : renderers)
            ::kill(pid_t(pid), SIGKILL);
        // Waits until /proc no longer lists the processes, which is the case once they have ended
        // and been reaped.
        E2E_VERIFY(std::none_of(renderers.cbegin(), renderers.cend(),
                                [](qint64 pid) { return QFile::exists(QString("/proc/%1").arg(pid)); }));
        // Nothing loads the page again by itself.
        QCOMPARE(m_server.requests("/titled.html"), loads + 1);

        QVERIFY(run.click("ZDrovTab", "Fixture page", Qt::RightButton));
        QVERIFY(run.click("MenuItem", "Refresh Page"));
        // One load from the launch and one from the menu's item make two more than the count at
        // the start.
        E2E_COMPARE(m_server.requests("/titled.html"), loads + 2);
        E2E_VERIFY(runsRenderProcess(run.processes()));
        QCOMPARE(run.tabs(), QStringList("Fixture page"));
    }

    void badInputLeavesThePageAndTheShellGoingOn()
    {
        test::SuiteRun run;
        trustTheServer();
        // The process is kept because the test asks at the end whether it is still the one
        // running.
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/hostile.html"))})), 0);
        // The page makes its last call only when all the calls and fetches before it have settled.
        // This report therefore also shows that none of them was left without an answer, and that
        // the handler still works after the bad input.
        E2E_COMPARE(m_server.requests("/report/hostile/after/ok"), 1);
        // Each report is a request of its own, which may reach the server after later ones: the last report says
        // nothing of the others, and each of them is awaited.
        E2E_COMPARE(m_server.requests("/report/hostile/unknown/method not found"), 1);
        E2E_COMPARE(m_server.requests("/report/hostile/callback-text/ok"), 1);
        for (const char *image : {"image0", "image1", "image2"}) {
            const QString data = QString("/report/hostile/%1/").arg(image);
            const auto reports = [&] {
                // An address may be refused or may give no bytes, and either counts. Bytes that
                // did arrive would be reported under their number, which is neither "0" nor
                // "refused", so the sum would stay 0 and the comparison fail.
                return QString("%1: %2").arg(image).arg(m_server.requests(data + "0")
                                                        + m_server.requests(data + "refused"));
            };
            E2E_COMPARE(reports(), QString("%1: 1").arg(image));
        }
        QCOMPARE(shell->state(), QProcess::Running);
        QVERIFY(!run.find("ZDrovTab", "Hostile").text.isEmpty());
    }

    void onlyATrustedMainFrameReachesTheShell_data()
    {
        // The first column chooses the origin at which the page is opened, and the reports are the
        // ends of paths below /report/, each expected exactly once.
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("trusted") << true << "/trusted.html"
                                 << QStringList{"trusted/handler/ok", "trusted/listener/ok", "trusted/dock/absent"};
        // A foreign page does find the handler object, but each call is answered with an error.
        // The foreign frame in the next row finds no object at all and reports that instead.
        QTest::newRow("foreign") << false << "/foreign.html"
                                 << QStringList{"foreign/handler/origin not allowed",
                                                "foreign/listener/origin not allowed", "foreign/dock/absent"};
        QTest::newRow("foreign frame") << true << "/framing.html"
                                       << QStringList{"framing/handler/ok", "framed/bridge/none"};
        QTest::newRow("navigated away") << true << "/leaving.html"
                                        << QStringList{"left/handler/origin not allowed",
                                                       "left/listener/origin not allowed"};
    }

    void onlyATrustedMainFrameReachesTheShell()
    {
        QFETCH(bool, trusted);
        QFETCH(QString, page);
        QFETCH(QStringList, reports);
        test::SuiteRun run;
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        const QUrl url = trusted ? m_server.trustedUrl(page) : m_server.foreignUrl(page);
        QCOMPARE(run.awaitExit(run.launch({browserLink(url)})), 0);
        // The report's name stands on both sides of the comparison, so that a failure names the
        // answer that is missing or came twice.
        for (const QString &report : reports)
            E2E_COMPARE(report + ": " + QString::number(m_server.requests("/report/" + report)), report + ": 1");
        // What a page may not reach, it learns nothing of.
        for (const char *reached : {"foreign/handler/ok", "framed/handler/ok", "left/handler/ok"})
            QCOMPARE(m_server.requests(QString("/report/") + reached), 0);
        // The log speaks of a refusal only where a page of the foreign origin made a call. The
        // framed page has nothing to call with, so its row is left out along with the trusted one.
        if (!trusted || page == "/leaving.html")
            E2E_VERIFY(loggedText(run).contains("refused: origin not allowed"));
    }

    // A link names the address of page A ("a"), as the suite's pages hand it on ("described"), or another address.
    void eachWebPageTypeOpensTheAddressItIsGiven_data()
    {
        // The address is a word for page A or an address to be used as it stands; opens tells
        // whether a tab is expected.
        QTest::addColumn<QString>("pageType");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("browser") << "pageBrowser"
                                 << "a" << true;
        QTest::newRow("office navigation") << "pageOfficeNav"
                                           << "a" << true;
        QTest::newRow("custom navigation") << "pageBrowserCustomNav"
                                           << "a" << true;
        QTest::newRow("described") << "pageBrowser"
                                   << "described" << true;
        QTest::newRow("script") << "pageBrowser"
                                << "javascript:alert(1)" << false;
        // This page bears the title of page A, but the test goes by the list of tabs, in which no
        // second tab may appear under any name.
        QTest::newRow("data") << "pageBrowser"
                              << "data:text/html,<title>Page A</title>" << false;
        QTest::newRow("local file") << "pageBrowser"
                                    << "file:///etc/passwd" << false;
    }

    void eachWebPageTypeOpensTheAddressItIsGiven()
    {
        QFETCH(QString, pageType);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        // A server of its own starts with no requests, so the counts below are those of this row
        // alone.
        test::PageServer server;
        addPages(server);
        const QUrl pageA = server.trustedUrl("/a.html");
        const QString link = address == "described" ? describedLink(pageA)
                                                    : browserLink(address == "a" ? pageA : QUrl(address), pageType);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first");
        // The link and the document are given in one start. The document becomes the tab in front,
        // which leaves the web tab in the background, not yet loaded.
        QProcess *shell = run.start({link, "a.docx"});
        QVERIFY(shell && run.awaitEditing("first"));
        if (opens) {
            // A tab in the background goes by its address until it is first shown.
            E2E_COMPARE(run.tabs(), (QStringList{pageA.toString(), "a.docx"}));
            // The tab is there but its page has not been asked for: the load belongs to the first
            // showing, which the click below brings about.
            QCOMPARE(server.requests("/a.html"), 0);
            QVERIFY(run.click("ZDrovTab", pageA.toString()));
            E2E_COMPARE(run.tabs(), (QStringList{"Page A", "a.docx"}));
            E2E_COMPARE(centreOf(run, "QWebEngineView"), PageA);
        } else {
            QCOMPARE(run.tabs(), QStringList{"a.docx"});
            // An address that is refused must not even start the engine, which a tab that is
            // missing would not show by itself.
            QVERIFY(!runsRenderProcess(run.processes()));
        }
        // A bool turned into a number: one request where the page opens, none where it does not.
        QCOMPARE(server.requests("/a.html"), int(opens));
    }

    void aWebTabShowsReloadsOpensAndComesBack()
    {
        test::PageServer server;
        addPages(server);
        test::SuiteRun run;
        // Gives the cooperation tab its address on this test's server, so that the request for it
        // can be counted like the others.
        test::setSwitches(
            {{"Servers", QJsonObject{{"ardocoworktabpageweb", server.trustedUrl("/cowork.html").toString()}}}});
        test::trustOrigins({server.trustedUrl().toString()});
        QProcess *shell = run.start({browserLink(server.trustedUrl("/a.html"))});
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), QStringList{"Page A"});
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageA);
        // The counts are in the order 32, 16, 48. The tab shows the 16 pixel icon unscaled, 16 *
        // 16 = 256 pixels of its colour, and nothing of the other two.
        E2E_COMPARE(iconColoursOf(run, "Page A"), (QList<int>{0, 256, 0}));

        QVERIFY(run.click("ZDrovTab", "Page A", Qt::RightButton) && run.click("MenuItem", "Refresh Page"));
        // The running count of page A in this test is 1 from the start, 2 here, 3 after the render
        // process has died and 4 when the restored tab is shown.
        E2E_COMPARE(server.requests("/a.html"), 2);
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageA);
        test::savePicture(test::grabScreen(), "webtab");

        const QList<qint64> renderers = renderProcesses(run.processes());
        QVERIFY(!renderers.isEmpty());
        for (const qint64 pid : renderers)
            ::kill(pid_t(pid), SIGKILL);
        // The dead page leaves the view blank until it is loaded again.
        E2E_COMPARE(centreOf(run, "QWebEngineView"), QRgb(0xffffffff));
        // The processes need not have been reaped by now: a dead one has an empty command line and
        // is not found.
        QVERIFY(renderProcesses(run.processes()).isEmpty());
        QVERIFY(run.click("ZDrovTab", "Page A", Qt::RightButton) && run.click("MenuItem", "Refresh Page"));
        E2E_COMPARE(server.requests("/a.html"), 3);
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageA);
        E2E_VERIFY(!renderProcesses(run.processes()).isEmpty());

        // The click on the page runs its script, which opens page B; the new tab comes to the
        // front.
        test::click(run.find("QWebEngineView").rect.center());
        E2E_COMPARE(run.tabs(), (QStringList{"Page A", "Page B"}));
        E2E_COMPARE(run.currentTab(), QString("Page B"));
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageB);

        // The cooperation page is the service's to show again, not the work area's.
        const QByteArray request = QJsonDocument(QJsonObject{{"source", "test"}}).toJson(QJsonDocument::Compact);
        QCOMPARE(run.awaitExit(run.launch({"plugin://pageCoworkTabBrowser?" + request.toBase64()})), 0);
        E2E_COMPARE(run.sortedTabs(), (QStringList{"Cooperation", "Page A", "Page B"}));
        E2E_COMPARE(server.requests("/cowork.html"), 1);
        // Page B is put in front before the shell is killed, since the tab that was in front is
        // the one expected to be shown, and loaded, after the next start.
        QVERIFY(run.click("ZDrovTab", "Page B"));
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageB);

        QVERIFY(test::killShell(run, shell));
        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), (QStringList{"Page A", "Page B"}));
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageB);
        // Only the tab in front is loaded after the restart, so page B goes from 1 to 2 while page
        // A stays at 3. The cooperation page stays at 1, as its tab is not brought back.
        QCOMPARE(server.requests("/b.html"), 2);
        QCOMPARE(server.requests("/a.html"), 3);
        QCOMPARE(server.requests("/cowork.html"), 1);
        QVERIFY(run.await("ZDrovTab", "Page A") && run.await("ZDrovTab", "Page B"));
        test::savePicture(test::grabScreen(), "webtabs-restored");
        // The restored tab in the background already has its title, although its page is loaded
        // only by this click.
        QVERIFY(run.click("ZDrovTab", "Page A"));
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageA);
        QCOMPARE(server.requests("/a.html"), 4);
    }

    // A click on a page's link of a scheme that the engine does not load itself hands the desktop nothing but a mail
    // address, and the toolkit's own opener never runs: the tab stays at its page.
    void aPageLinkOfAnotherSchemeReachesNoDesktopOpener_data()
    {
        // The last column tells whether the address is to reach the desktop; only the mail address
        // does.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("handedOver");
        for (const char *route : {"location", "window"}) {
            const auto row = [route](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QString("%1, %2").arg(name, route)));
            };
            row("network share") << "smb://example.invalid/share" << route << false;
            row("a scheme of nobody's") << "x-unknown:payload" << route << false;
            row("mail") << "mailto:someone@example.org" << route << true;
        }
    }

    void aPageLinkOfAnotherSchemeReachesNoDesktopOpener()
    {
        QFETCH(QString, link);
        QFETCH(bool, handedOver);
        test::PageServer server;
        server.addPage("/linking.html",
                       page("Linking", PageA,
                            "<script>addEventListener('click', () => { location.href = '" + link.toUtf8()
                                + "'; })"
                                  "</script>"));
        test::SuiteRun run;
        // Both records are set up before the start, so that they cover the whole life of the
        // shell: one for what is handed to the desktop, one for what the toolkit's own opener
        // would open.
        run.recordOpenedAddresses();
        run.recordToolkitOpenedAddresses();
        QVERIFY(run.start({browserLink(server.foreignUrl("/linking.html"))}));
        E2E_COMPARE(centreOf(run, "QWebEngineView"), PageA);
        test::click(run.find("QWebEngineView").rect.center());
        const auto opened = [&] { return QString::fromUtf8(test::readFile(run.path("opened"))).trimmed(); };
        // An address that is handed over can be waited for. That nothing happens cannot, so the
        // other rows give the shell two seconds in which a wrong opening would show.
        if (handedOver)
            E2E_COMPARE(opened(), link);
        else
            QTest::qWait(2000);
        QCOMPARE(opened(), handedOver ? link : QString());
        QCOMPARE(QString::fromUtf8(test::readFile(run.path("toolkit-opened"))), QString());
        QCOMPARE(run.tabs(), QStringList{"Linking"});
        // The page's colour is still in the view, so the click has not put an empty or an error
        // page in its place, which the tab's title alone might not show.
        QCOMPARE(centreOf(run, "QWebEngineView"), PageA);
    }

    void withoutTheWebModuleNoPageLoadsAndDocumentsOpen()
    {
        test::SuiteRun run;
        trustTheServer();
        // The module is removed before the start, so the shell runs without it from its first
        // moment.
        run.uninstall("modules/libzdrovbrowser.so");
        test::writeFile(run.path("a.docx"), "words");
        const int loads = m_server.requests("/titled.html");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        // The launched program still ends with 0: that the page cannot be shown is no failure of
        // handing the link over.
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        // A web page of the shell's own gets its tab, which waits for a view that never comes.
        QCOMPARE(run.awaitExit(run.launch({"plugin://pageInfoCenter?source=e2e"})), 0);
        QTRY_VERIFY_WITH_TIMEOUT(run.tabs().contains("Version And Account Info"), test::Patience);
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        // The document's tab is clicked first, because the editing can be awaited only when the
        // document is in front, and another tab may have been opened before it.
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));

        QCOMPARE(m_server.requests("/titled.html"), loads);
        QVERIFY(!run.tabs().contains("Fixture page"));
        // Only the engine's own libraries are ruled out here. The filter leaves out the other two
        // of the list, which may be mapped for other reasons.
        QVERIFY(webLibrariesMapped(withDescendants(run.processes())).filter("WebEngine").isEmpty());
        QVERIFY(!runsRenderProcess(run.processes()));
        // The shell must also close as usual, with the waiting tab still open, and not hang or
        // crash on a view that was never made.
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the code that moc makes for it has to be
// included here, behind the definition.
DROV_GUI_TEST_MAIN(WebTabsTest)
#include "tst_webtabs.moc"
