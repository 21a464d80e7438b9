#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

// Web tabs of the real shell and web module: what a start loads, what a page at each kind of origin may reach, and the
// shell without its web module.

namespace {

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

QString browserLink(const QUrl &url)
{
    return "plugin://pageBrowser?" + QString::fromLatin1(url.toEncoded().toBase64());
}

QByteArray reportingPage(const QByteArray &name, const QByteArray &extra = {})
{
    return QByteArray(ReportingPage).replace("%1", name).replace("%2", extra);
}

// The libraries that only web views need, as the run's processes map them.
QStringList webLibrariesMapped(const QList<qint64> &pids)
{
    static const QStringList libraries = {"libQt5WebEngineCore", "libQt5WebEngineWidgets", "libQt5WebChannel",
                                          "libQt5Network"};
    QStringList mapped;
    for (const qint64 pid : pids) {
        const QByteArray maps = test::readFile(QString("/proc/%1/maps").arg(pid));
        for (const QString &library : libraries) {
            if (maps.contains("/" + library.toLatin1() + ".so"))
                mapped << QString("%1 %2").arg(pid).arg(library);
        }
    }
    mapped.removeDuplicates();
    return mapped;
}

qint64 parentOf(qint64 pid)
{
    const QByteArray stat = test::readFile(QString("/proc/%1/stat").arg(pid));
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The engine starts its processes with an environment of its own, which lacks the run's mark: they are found as
// descendants of the run's programs.
QList<qint64> withDescendants(QList<qint64> pids)
{
    const QStringList entries = QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs);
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
    const QDir logs(run.path("../data/ardooffice/log"));
    QString text;
    for (const QString &name : logs.entryList(QDir::Files))
        text += QString::fromUtf8(test::readFile(logs.filePath(name)));
    return text;
}

} // namespace

class WebTabsTest : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

    void trustTheServer() const
    {
        test::setSwitches({{"Servers", QJsonObject{{"root", m_server.trustedUrl("/").toString()}}}});
    }

private slots:
    void initTestCase()
    {
        m_server.addPage("/titled.html", TitledPage);
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        icon.save(&png, "PNG");
        m_server.addPage("/icon.png", png.data(), "image/png");
        m_server.addPage("/trusted.html", reportingPage("trusted"));
        m_server.addPage("/foreign.html", reportingPage("foreign"));
        m_server.addPage("/framed.html", reportingPage("framed"));
        m_server.addPage("/framing.html",
                         reportingPage("framing", "<iframe src=\"" + m_server.foreignUrl("/framed.html").toEncoded()
                                                      + "\"></iframe>"));
        m_server.addPage("/leaving.html", R"(<!doctype html><title>leaving</title><script>
            location.replace(")" + m_server.foreignUrl("/left.html").toEncoded()
                                              + R"(");</script>)");
        m_server.addPage("/left.html", reportingPage("left"));
    }

    void aStartLoadsNoWebLibrariesAndTheFirstWebTabDoes()
    {
        test::SuiteRun run;
        trustTheServer();
        QVERIFY(run.start() && run.await("ZStartPage"));
        // What the start page loads later, it loads within a moment of showing.
        for (int look = 0; look < 20; ++look) {
            QCOMPARE(webLibrariesMapped(withDescendants(run.processes())), QStringList());
            QVERIFY(!runsRenderProcess(run.processes()));
            QTest::qWait(100);
        }

        const int loads = m_server.requests("/titled.html");
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        E2E_COMPARE(run.tabs(), QStringList("Fixture page"));
        QCOMPARE(m_server.requests("/titled.html"), loads + 1);
        E2E_VERIFY(runsRenderProcess(run.processes()));
        const QStringList mapped = webLibrariesMapped(withDescendants(run.processes()));
        QVERIFY2(mapped.filter("libQt5WebEngineCore").size() >= 1, qPrintable(mapped.join(", ")));
        QVERIFY2(mapped.filter("libQt5WebChannel").size() >= 1, qPrintable(mapped.join(", ")));
    }

    void onlyATrustedMainFrameReachesTheShell_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("trusted") << true << "/trusted.html"
                                 << QStringList{"trusted/handler/ok", "trusted/listener/ok", "trusted/dock/absent"};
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
        for (const QString &report : reports)
            E2E_COMPARE(report + ": " + QString::number(m_server.requests("/report/" + report)), report + ": 1");
        // What a page may not reach, it learns nothing of.
        for (const char *reached : {"foreign/handler/ok", "framed/handler/ok", "left/handler/ok"})
            QCOMPARE(m_server.requests(QString("/report/") + reached), 0);
        if (!trusted || page == "/leaving.html")
            E2E_VERIFY(loggedText(run).contains("refused: origin not allowed"));
    }

    void withoutTheWebModuleNoPageLoadsAndDocumentsOpen()
    {
        test::SuiteRun run;
        trustTheServer();
        run.uninstall("modules/libzdrovbrowser.so");
        test::writeFile(run.path("a.docx"), "words");
        const int loads = m_server.requests("/titled.html");
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        QCOMPARE(run.awaitExit(run.launch({browserLink(m_server.trustedUrl("/titled.html"))})), 0);
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("words"));

        QCOMPARE(m_server.requests("/titled.html"), loads);
        QVERIFY(!run.tabs().contains("Fixture page"));
        QVERIFY(webLibrariesMapped(withDescendants(run.processes())).filter("WebEngine").isEmpty());
        QVERIFY(!runsRenderProcess(run.processes()));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(WebTabsTest)
#include "tst_webtabs.moc"
