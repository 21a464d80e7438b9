#include "os/programs.h"
#include "os/registry.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

// What pages of each kind of origin reach of the real shell's script objects, and bad input that pages and links hand
// the shell: refused or taken apart, with the page and the shell going on and the shell's memory staying flat.

namespace {

// A page that tells the server what it reached, one request for each answer:
// <base>/report/<page>/<what>/<answer>. The base is absolute, so that a page of no origin of its own reports too.
const QByteArray ReportingPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>%1</title></head><body>
<script>
function report(what, answer) {
    new Image().src = "%BASE%/report/%1/" + what + "/" + encodeURIComponent(String(answer));
}
if (typeof window.drov !== "object") {
    report("bridge", "none");
} else {
    report("objects", drov.Application ? "present" : "absent");
    drov.call("getSkinInterfaceVersion", {}, {}).then(function (r) {
        report("handler", r.callstatus === "error" ? r.errormsg : "ok");
    });
    if (drov.WebDockPanelBase) {
        drov.WebDockPanelBase.getVersion().then(function (r) {
            report("dock", r.code === 0 ? "ok" : r.error);
        });
    }
    if (drov.Application) {
        drov.ready.then(function () {
            var name = drov.Application.DrovName;
            report("name", typeof name === "string" && name.length ? "filled" : "empty");
        });
        // A page that the shell refuses never hears that its properties are filled.
        setTimeout(function () {
            report("later", typeof drov.Application.DrovName === "string" ? "filled" : "unset");
        }, 1000);
    }
}
</script>%EXTRA%</body></html>)";

QByteArray reportingPage(const QByteArray &name, const QUrl &base, const QByteArray &extra = {})
{
    QByteArray base_ = base.toEncoded();
    if (base_.endsWith('/'))
        base_.chop(1);
    return QByteArray(ReportingPage).replace("%1", name).replace("%BASE%", base_).replace("%EXTRA%", extra);
}

// The driver, a page of the suite in a tab web widget: it reports what it reaches itself, then has the shell open
// pages at other origins in views with the script objects and in browser tabs.
const QByteArray DriverScript = R"(<script>
drov.ready.then(function () {
    drov.Application.CreateDrovBrowserPage({url: "%FOREIGN%/script.html"});
    drov.Application.CreateDrovBrowserPage({url: "data:text/html;base64,%DATAPAGE%"});
    drov.Application.OpenWebUrl("%FOREIGN%/opened.html");
    ["file:///etc/hostname", "FILE:/etc/hostname", "file://localhost/etc/host%6Eame", "/etc/hostname",
     "view-source:" + location.origin + "/titled.html", "javascript:document.title='Script'",
     "data:text/html,<title>Data</title>"].forEach(function (address) { drov.Application.OpenWebUrl(address); });
    drov.Application.OpenWebUrl(location.origin + "/opened-trusted.html");
});
</script>)";

QString browserLink(const QUrl &address)
{
    return "plugin://pageBrowser?" + QString::fromLatin1(address.toEncoded().toBase64());
}

// Whether the run shows the titled fixture page's tab, by its title or, while it waits in the background, its address.
bool showsTitledTab(const test::SuiteRun &run, const QUrl &address)
{
    const QStringList tabs = run.tabs();
    return tabs.contains("Fixture page") || tabs.contains(address.toString());
}

// What the run's programs have logged.
QString loggedText(const test::SuiteRun &run)
{
    const QDir logs(run.path("../data/ardooffice/log"));
    QString text;
    for (const QString &name : logs.entryList(QDir::Files))
        text += QString::fromUtf8(test::readFile(logs.filePath(name)));
    return text;
}

// The proportional share of memory of a process, in KiB.
qint64 pssOf(qint64 pid)
{
    const QString rollup = QString::fromLatin1(test::readFile(QString("/proc/%1/smaps_rollup").arg(pid)));
    const QRegularExpressionMatch match =
        QRegularExpression("^Pss:\\s+(\\d+) kB", QRegularExpression::MultilineOption).match(rollup);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Input that a trusted page hands the shell, in rounds: the skin images and cloud files of each row, then many bad
// calls, each round after the server has a page "/round<n>".
const QByteArray HostilePage = R"js(<!doctype html><html><head><meta charset="utf-8"><title>Hostile</title></head><body>
<script>
function report(what, answer) {
    new Image().src = "/report/hostile/" + what + "/" + encodeURIComponent(String(answer));
}
function raw(text) {
    document.dispatchEvent(new CustomEvent("drov-to-shell", {detail: text}));
}
// Asked across origins, as a page's script asks to read it: an image that the scheme does not let this page read does
// not load at all.
function image(name, address) {
    return new Promise(function (resolve) {
        var picture = new Image();
        picture.crossOrigin = "anonymous";
        picture.onload = function () {
            var canvas = document.createElement("canvas");
            canvas.width = picture.naturalWidth;
            canvas.height = picture.naturalHeight;
            var context = canvas.getContext("2d");
            context.drawImage(picture, 0, 0);
            var readable = "";
            try {
                readable = context.getImageData(0, 0, canvas.width, canvas.height).data.some(function (value) {
                    return value !== 0;
                }) ? "" : " blank";
            } catch (error) {
                readable = " unreadable";
            }
            report("image-" + name, picture.naturalWidth + "x" + picture.naturalHeight + readable);
            resolve();
        };
        picture.onerror = function () { report("image-" + name, "refused"); resolve(); };
        picture.src = address;
    });
}
function cloudFile(name, args) {
    return drov.call("common.ardocloud.openCloudFile", args, {}).then(function (r) {
        report("file-" + name, r.callstatus);
    });
}
var padding = "p".repeat(16 * 1024);
var huge = null;
function badRound(count, withHuge) {
    var calls = [];
    for (var i = 0; i < count; ++i) {
        raw("not json " + padding);
        raw(JSON.stringify({id: "raw" + i, object: "Nope", method: "x", args: [{"$drovFn": 12345}], padding: padding}));
        calls.push(drov.call("noSuchMethod", {padding: padding}, {}));
        calls.push(drov.call("getSkinIcon", padding, 7));
        calls.push(drov.call("addEventListener", {event: "onloginchanged", callback: "alert(1)", padding: padding}, {}));
    }
    if (withHuge) {
        huge = huge || "x".repeat(17 * 1024 * 1024);
        for (var h = 0; h < 3; ++h)
            raw(JSON.stringify({id: "huge", object: "", method: "getSkinInterfaceVersion", args: {}, props: {}, padding: huge}));
    }
    return Promise.all(calls).then(function () { return drov.call("getSkinInterfaceVersion", {}, {}); });
}
function afterServer(path) {
    return new Promise(function (resolve) {
        (function poll() {
            fetch(path).then(function (r) { if (r.ok) resolve(); else setTimeout(poll, 100); },
                             function () { setTimeout(poll, 100); });
        })();
    });
}
// Each round after the first waits until the server has its page.
function rounds(index) {
    return badRound(2000, true).then(function (r) {
        report("round" + index, r.callstatus === "error" ? r.errormsg : "ok");
        return index < 3 ? afterServer("/round" + (index + 1)).then(function () { return rounds(index + 1); }) : null;
    });
}
// The page's own load ends first: images made before it hold it open, and a round keeps the page from ending it, so
// that on a busy machine the view's time-out for a load would stop the page and the reports that it has yet to send.
addEventListener("load", function () {
    var rows = [%IMAGES%].map(function (row) { return image(row[0], row[1]); }).concat([%FILES%].map(function (row) {
        return cloudFile(row[0], row[1]);
    }));
    Promise.all(rows).then(function () { return rounds(1); });
});
</script></body></html>)js";

// Skin images: name, address, what the page sees and reads.
struct ImageRow
{
    const char *name;
    const char *address;
    const char *seen;
};
constexpr ImageRow ImageRows[] = {
    {"icon", "drovimg://skin/icon/16/16/success_normal_zd", "16x16"},
    {"zero", "drovimg://skin/icon/0/16/x", "refused"},
    {"huge", "drovimg://skin/icon/20000/20000/x", "refused"},
    {"word", "drovimg://skin/icon/abc/16/x", "refused"},
    {"zero-known", "drovimg://skin/icon/0/16/success_normal_zd", "refused"},
    {"huge-known", "drovimg://skin/icon/20000/20000/success_normal_zd", "refused"},
    {"word-known", "drovimg://skin/icon/abc/16/success_normal_zd", "refused"},
    {"authority", "drovimg://other/icon/16/16/success_normal_zd", "refused"},
};

// Cloud files that a page asks to open: name, arguments, answer.
struct FileRow
{
    const char *name;
    const char *args;
    const char *answer;
};
constexpr FileRow FileRows[] = {
    {"document", R"({fileId: "7", groupId: "2", fileName: "a.dbt"})", "ok"},
    {"document-without-id", R"({groupId: "2", fileName: "a.dbt"})", "error"},
    {"design-with-query-text", R"({fileId: "1", groupId: "2", fileName: "x&fileId=9#.ckt"})", "error"},
};

QByteArray hostilePage()
{
    QStringList images;
    for (const ImageRow &row : ImageRows)
        images << QString("[\"%1\", \"%2\"]").arg(row.name, row.address);
    QStringList files;
    for (const FileRow &row : FileRows)
        files << QString("[\"%1\", %2]").arg(row.name, row.args);
    return QByteArray(HostilePage)
        .replace("%IMAGES%", images.join(", ").toUtf8())
        .replace("%FILES%", files.join(", ").toUtf8());
}

const QByteArray CoworkPage = R"(<!doctype html><title>Cooperation</title><body><script>
new Image().src = "/report/cowork/data/" + encodeURIComponent((new URLSearchParams(location.search).get("data") || "none").replace(/=+$/, ""));
</script></body>)";

// A page that asks for the login's session id and listens for login changes; the page named "trusted" signs out once
// the server has "/signout". "%EXTRA%" follows the script.
const QByteArray LoginPage = R"(<!doctype html><html><head><meta charset="utf-8"><title>%1</title></head><body>
<script>
function report(what, answer) {
    new Image().src = "/report/%1/" + what + "/" + encodeURIComponent(String(answer));
}
window.heard = function () { report("heard", "event"); };
if (typeof window.drov !== "object") {
    report("bridge", "none");
} else {
    drov.call("getUserInfo", {}, {}).then(function (r) {
        report("sid", r.callstatus === "error" ? r.errormsg : (r.ardosid ? "given" : "none"));
        return drov.call("addEventListener", {event: "onloginchanged", callback: "heard"}, {});
    }).then(function (r) {
        report("listener", r.callstatus === "error" ? r.errormsg : "ok");
        if ("%1" === "trusted")
            signOutOnceAsked();
    });
}
function signOutOnceAsked() {
    fetch("/signout").then(function (r) {
        if (r.ok)
            drov.call("logout", {}, {});
        else
            setTimeout(signOutOnceAsked, 100);
    }, function () { setTimeout(signOutOnceAsked, 100); });
}
</script>%EXTRA%</body></html>)";

QByteArray loginPage(const QByteArray &name, const QByteArray &extra = {})
{
    return QByteArray(LoginPage).replace("%1", name).replace("%EXTRA%", extra);
}

const QString AccountForm = QStringLiteral("Zlumoaccountsdk_zwebviewcontrol");

void typeInto(const test::SuiteRun &run, const QString &field, const QString &text)
{
    QVERIFY(run.click(field));
    test::pressKeys("ctrl+a");
    test::SuiteRun::type(text);
}

// The shell asks for a login as it starts, in the account module's form.
void askForLoginAtStart()
{
    test::setSwitches({{"LumoForceLogin", true}, {"Account", true}, {"AccountSDK", true}});
    os::Registry(os::Hive::User, os::Registry::productKey("6.0")).setValue("accountsdk/isNeedShowForceLoginWin", true);
}

} // namespace

class WebOriginsTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

    int reported(const QString &what) const { return m_server.requests("/report/" + what); }

private slots:
    void initTestCase()
    {
        const QUrl base = m_server.trustedUrl("/");
        const QByteArray dataPage = reportingPage("data", base).toBase64();
        const QByteArray foreign = m_server.foreignUrl("").toEncoded();
        m_server.addPage(
            "/driver.html",
            reportingPage("driver", base,
                          QByteArray(DriverScript).replace("%FOREIGN%", foreign).replace("%DATAPAGE%", dataPage)));
        m_server.addPage("/script.html", reportingPage("script", base));
        m_server.addPage("/opened.html", reportingPage("opened", base));
        m_server.addPage("/opened-trusted.html", reportingPage("opened-trusted", base));
        m_server.addPage("/tab.html", reportingPage("tab", base));
        m_server.addPage("/hostile.html", hostilePage());
        m_server.addPage("/cowork.html", CoworkPage);
        m_server.addPage("/p/7", "<!doctype html><title>Document 7</title>");
        m_server.addPage("/titled.html", "<!doctype html><title>Fixture page</title>");
        m_server.addPage("/login-trusted.html", loginPage("trusted"));
        m_server.addPage("/login-foreign.html", loginPage("foreign"));
        m_server.addPage("/login-framed.html", loginPage("framed"));
        m_server.addPage("/login-framing.html",
                         loginPage("framing", "<iframe src=\"" + m_server.foreignUrl("/login-framed.html").toEncoded()
                                                  + "\"></iframe>"));
        // It listens while trusted, then goes to a foreign page whose script would report what it hears.
        m_server.addPage("/login-leaving.html",
                         QByteArray(loginPage("leaving"))
                             .replace("report(\"listener\", r.callstatus === \"error\" ? r.errormsg : \"ok\");",
                                      "report(\"listener\", r.callstatus === \"error\" ? r.errormsg : \"ok\"); "
                                      "location.replace(\""
                                          + m_server.foreignUrl("/login-left.html").toEncoded() + "\");"));
        m_server.addPage("/login-left.html", R"(<!doctype html><title>left</title><script>
            window.heard = function () { new Image().src = "/report/left/heard/event"; };
            new Image().src = "/report/left/loaded/yes";</script>)");
    }

    // Only a page at the suite's own origin gets the script core's objects filled and its calls dispatched; a foreign
    // page, a page of no origin and a foreign page that the suite opened are refused and logged, or get no objects.
    void onlyTheSuitesOwnPagesReachTheScriptObjects()
    {
        test::SuiteRun run;
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        QProcess *shell = run.start({test::tabBrowserLink(m_server.trustedUrl("/driver.html"), "driver")});
        QVERIFY(shell);

        // The script core has no dock object until the first dock panel is made: a call that passed the origin check
        // hears "unknown object", one that did not "origin not allowed".
        const QStringList reports = {
            "driver/objects/present", "driver/handler/ok", "driver/dock/unknown object", "driver/name/filled",
            "driver/later/filled",
            // A view with the script objects at a foreign origin.
            "script/objects/present", "script/handler/origin not allowed", "script/dock/origin not allowed",
            "script/later/unset",
            // A view with the script objects at a page of no origin: its answers are for no origin of its own.
            "data/objects/present", "data/later/unset",
            // A browser tab for a foreign address gets no script objects; one for the suite's own does.
            "opened/objects/absent", "opened/handler/origin not allowed", "opened-trusted/objects/present",
            "opened-trusted/handler/ok", "opened-trusted/dock/unknown object", "opened-trusted/name/filled"};
        for (const QString &report : reports)
            E2E_COMPARE(report + ": " + QString::number(reported(report)), report + ": 1");
        for (const char *page : {"script", "data", "opened"}) {
            for (const char *reached : {"handler/ok", "dock/ok", "dock/unknown object", "name/filled", "later/filled"})
                QCOMPARE(reported(QString("%1/%2").arg(page, reached)), 0);
        }
        // An address that no browser page shows opens no tab, in any spelling; those before the last page's came first.
        const QStringList tabs = run.tabs();
        QVERIFY2(std::none_of(tabs.begin(), tabs.end(),
                              [](const QString &tab) {
                                  return tab.contains("hostname") || tab.contains("view-source")
                                         || tab.contains("javascript") || tab.contains("data:") || tab == "Data"
                                         || tab == "Script";
                              }),
                 qPrintable(tabs.join(", ")));
        const QString log = loggedText(run);
        QCOMPARE(log.count("no browser page for an address of scheme"), 7);
        QVERIFY(log.contains(QString("call WebDockPanelBase.getVersion refused: origin not allowed, view at %1")
                                 .arg(m_server.foreignUrl("").toString())));
        QVERIFY(log.contains(QRegularExpression(
            "call WebDockPanelBase.getVersion refused: origin not allowed, view at , page at null")));

        // A tab web widget for a foreign address is never made.
        const int widgets = run.findAll("ZTabWebWidget").size();
        QCOMPARE(run.awaitExit(run.launch({test::tabBrowserLink(m_server.foreignUrl("/tab.html"), "foreign")})), 0);
        E2E_VERIFY(loggedText(run).contains("handlePageTabBrowser: refused the address of origin http://127.0.0.1:"
                                            + QString::number(m_server.foreignUrl().port())));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        E2E_VERIFY(showsTitledTab(run, m_server.trustedUrl("/titled.html")));
        QCOMPARE(run.findAll("ZTabWebWidget").size(), widgets);
        QCOMPARE(m_server.requests("/tab.html"), 0);
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // Signed in, only a page at the suite's own origin, in the main frame, gets the session id and hears that the login
    // changed: not a foreign page, nor a foreign frame in a trusted page, nor a trusted page that went to a foreign
    // one.
    void onlyATrustedMainFrameGetsTheSessionAndItsChanges()
    {
        test::SuiteRun run;
        askForLoginAtStart();
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        QVERIFY(test::runCloudService({"account", "add", "alice"}, "secret\n"));
        QProcess *shell = run.start();
        QVERIFY(shell && run.await(AccountForm));
        typeInto(run, "account", "alice");
        typeInto(run, "password", "secret");
        QVERIFY(run.click("QPushButton", "Sign in"));
        E2E_VERIFY(!run.find(AccountForm));

        const std::pair<QUrl, QStringList> pages[] = {
            {m_server.foreignUrl("/login-foreign.html"),
             {"foreign/sid/origin not allowed", "foreign/listener/origin not allowed"}},
            {m_server.trustedUrl("/login-framing.html"),
             {"framing/sid/given", "framing/listener/ok", "framed/bridge/none"}},
            {m_server.trustedUrl("/login-leaving.html"),
             {"leaving/sid/given", "leaving/listener/ok", "left/loaded/yes"}},
            {m_server.trustedUrl("/login-trusted.html"), {"trusted/sid/given", "trusted/listener/ok"}},
        };
        for (const auto &[address, reports] : pages) {
            QCOMPARE(run.awaitExit(run.launch({browserLink(address)})), 0);
            // A tab that opened behind the current one loads when it is shown.
            const auto loaded = [&, address = address] {
                if (m_server.requests(address.path()) > 0)
                    return true;
                run.showTab(address.toString());
                return false;
            };
            E2E_VERIFY(loaded());
            for (const QString &report : reports)
                E2E_COMPARE(report + ": " + QString::number(reported(report)), report + ": 1");
        }
        QCOMPARE(reported("foreign/sid/given") + reported("framed/sid/given"), 0);

        m_server.addPage("/signout", "go");
        E2E_COMPARE(reported("trusted/heard/event"), 1);
        E2E_COMPARE(reported("framing/heard/event"), 1);
        // The same event went to every page's view at once.
        QTest::qWait(1000);
        QCOMPARE(reported("left/heard/event"), 0);
        QCOMPARE(reported("foreign/heard/event"), 0);
        QCOMPARE(reported("framed/heard/event"), 0);
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // Skin images of bad sizes or another authority, cloud files without an id or with query text in their name, and
    // many bad calls: refused, the page and the shell go on, and the shell's memory stays flat.
    void badInputFromAPageIsRefusedAndCostsNoMemory()
    {
        test::SuiteRun run;
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()},
                                                   {"nimbra_api_spec", m_server.trustedUrl("").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        QProcess *shell = run.start({browserLink(m_server.trustedUrl("/hostile.html"))});
        QVERIFY(shell);
        // A round is thousands of calls of 16 KiB each, which a busy machine takes far longer than any other step for.
        constexpr int RoundPatience = 4 * test::Patience;
        QTRY_COMPARE_WITH_TIMEOUT(reported("hostile/round1/ok"), 1, RoundPatience);
        // Each report is a request of its own, which may reach the server after later ones: the round's report says
        // nothing of the rows' reports, and each of them is awaited.
        for (const ImageRow &row : ImageRows) {
            const QString report = QString("hostile/image-%1/%2").arg(row.name, row.seen);
            E2E_COMPARE(report + ": " + QString::number(reported(report)), report + ": 1");
        }
        for (const FileRow &row : FileRows) {
            const QString report = QString("hostile/file-%1/%2").arg(row.name, row.answer);
            E2E_COMPARE(report + ": " + QString::number(reported(report)), report + ": 1");
        }
        // Only the document with an id opened, at its own address.
        E2E_COMPARE(run.sortedTabs(), (QStringList{"Document 7", "Hostile"}));

        // The first round brings the shell's memory to where its allocators keep it. Each later round, as long, leaves
        // it there, give or take noise, such as the shell's share of pages that another process stopped mapping; a
        // leak of each call's text would add tens of MiB in every round.
        const qint64 pid = shell->processId();
        QTest::qWait(1000);
        QList<qint64> pss{pssOf(pid)};
        QVERIFY(pss.first() > 0);
        for (const int round : {2, 3}) {
            m_server.addPage(QString("/round%1").arg(round), "go");
            QTRY_COMPARE_WITH_TIMEOUT(reported(QString("hostile/round%1/ok").arg(round)), 1, RoundPatience);
            QTest::qWait(1000);
            pss << pssOf(pid);
        }
        constexpr qint64 AllowedGrowthKiB = 8 * 1024;
        const QString figures = QString("PSS %1 KiB, %2 KiB, %3 KiB").arg(pss[0]).arg(pss[1]).arg(pss[2]);
        QVERIFY2(std::min(pss[1] - pss[0], pss[2] - pss[1]) < AllowedGrowthKiB, qPrintable(figures));
        QCOMPARE(shell->state(), QProcess::Running);
        QVERIFY(run.tabs().contains("Hostile"));
    }

    // Deep links into the dock panels and their tabs with bad Base64, bad JSON or no "source": refused, or handed to
    // the page encoded, and the shell goes on.
    void badDeepLinksAreRefusedOrEncoded_data()
    {
        QTest::addColumn<QString>("pageType");
        QTest::addColumn<QString>("argument");
        const QByteArray badJson = "{\"source\": ";
        const QByteArray noSource = R"({"suggest_type": "Summary", "contents": []})";
        const QByteArray notBase64 = "!!not*base64!!";
        for (const char *type : {"pageOmbrelDockPanel", "pageCoworkDockPanel", "pageCoworkTabBrowser"}) {
            QTest::addRow("%s bad base64", type) << type << QString::fromLatin1(notBase64);
            QTest::addRow("%s bad json", type) << type << QString::fromLatin1(badJson.toBase64());
            QTest::addRow("%s no source", type) << type << QString::fromLatin1(noSource.toBase64());
        }
        QTest::addRow("pageTabBrowser bad base64") << "pageTabBrowser" << QString::fromLatin1(notBase64);
        QTest::addRow("pageTabBrowser no address")
            << "pageTabBrowser" << QString::fromLatin1(QByteArray("viewId=x").toBase64());
        QTest::addRow("pageTabBrowser bad address")
            << "pageTabBrowser" << QString::fromLatin1(QByteArray("url=%%zz&viewId=x").toBase64());
    }

    void badDeepLinksAreRefusedOrEncoded()
    {
        QFETCH(QString, pageType);
        QFETCH(QString, argument);
        test::SuiteRun run;
        test::setSwitches(
            {{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()},
                                     {"ardocoworktabpageweb", m_server.trustedUrl("/cowork.html").toString()}}}});
        test::trustOrigins({m_server.trustedUrl().toString()});
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        const int coworkLoads = m_server.requests("/cowork.html");
        const int reports = m_server.requests("/report/cowork/data/none");
        const QStringList tabs = run.tabs();
        QCOMPARE(run.awaitExit(run.launch({QString("plugin://%1?%2").arg(pageType, argument)})), 0);
        // A later link shows that the shell has handled this one and goes on.
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        E2E_VERIFY(showsTitledTab(run, m_server.trustedUrl("/titled.html")));
        QCOMPARE(shell->state(), QProcess::Running);
        QVERIFY(!run.find("ZTabWebWidget"));
        if (pageType == "pageCoworkTabBrowser") {
            // The cooperation page opens, with what the link said in Base64 as its own query item.
            E2E_COMPARE(m_server.requests("/cowork.html"), coworkLoads + 1);
            E2E_VERIFY(run.tabs().contains("Cooperation"));
            QCOMPARE(m_server.requests("/report/cowork/data/none"), reports);
            if (!argument.startsWith('!')) {
                const QByteArray sent = QByteArray::fromBase64(argument.toLatin1());
                const QString encoded =
                    QString::fromLatin1(sent.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
                E2E_COMPARE(m_server.requests("/report/cowork/data/" + encoded), 1);
            }
        } else {
            QCOMPARE(m_server.requests("/cowork.html"), coworkLoads);
            QVERIFY(!run.find("ZDrovDockContainerWidget"));
            QCOMPARE(run.tabs().size(), tabs.size() + 1);
        }
    }

    // A browser link may carry a version after its Base64, as the cloud edition's links do: the address still opens,
    // and the version is no part of it.
    void aBrowserLinkWithAVersionOpensItsAddress_data()
    {
        QTest::addColumn<QString>("features");
        QTest::newRow("cloud edition") << "0x40000";
        QTest::newRow("other edition") << "0x0";
    }

    void aBrowserLinkWithAVersionOpensItsAddress()
    {
        QFETCH(QString, features);
        test::SuiteRun run;
        test::setSwitches({{"EditionFeatures", QJsonObject{{"flags", features}}}});
        const QUrl address = m_server.trustedUrl("/titled.html");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(address) + "?version=2"})), 0);
        E2E_VERIFY(showsTitledTab(run, address));
        QVERIFY(!loggedText(run).contains("no web address"));
    }
};

DROV_GUI_TEST_MAIN(WebOriginsTest)
#include "tst_weborigins.moc"
