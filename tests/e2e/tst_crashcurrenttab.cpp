#include "os/paths.h"
#include "os/process.h"
#include "servedcloud.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/shell/twodocuments.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "tabbar/snapshot/snapshotidentity.h"
#include "tabbar/snapshot/zdrovpersistentstrategy.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <csignal>

// The real shell and cloud service killed with several tabs open, and started again: the window that comes back shows
// the tab that was current, loaded, and the others wait until the user goes to them.

namespace {

const QString MemberTitle = QStringLiteral("Membership");

constexpr QRgb PageA = 0xff2060c0;
constexpr QRgb PageB = 0xffc06020;

QByteArray page(const QString &title, QRgb background)
{
    return QString("<!doctype html><html><head><title>%1</title><style>html,body{margin:0;height:100%;"
                   "background:#%2}</style></head><body></body></html>")
        .arg(title, QString::number(background & 0xffffff, 16).rightJustified(6, '0'))
        .toUtf8();
}

QRgb shownColour(const test::SuiteRun &run)
{
    const test::Seen seen = run.find("QWebEngineView");
    return seen ? test::grabScreen(seen.rect).pixel(seen.rect.width() / 2, seen.rect.height() / 2) | 0xff000000 : 0;
}

// Opens a web page in a tab of its own and waits until it has loaded: a tab that opens behind the current one loads
// when it is shown, and until then goes by its address.
bool openPage(test::SuiteRun &run, const QUrl &address, const QString &title)
{
    const int before = run.tabs().count(title);
    if (test::SuiteRun::awaitExit(run.launch({test::browserLink(address)})) != 0)
        return false;
    const QString waiting = QUrl(address.toString(), QUrl::StrictMode).toString();
    return QTest::qWaitFor(
        [&] {
            if (run.tabs().count(title) > before)
                return true;
            run.showTab(waiting);
            return false;
        },
        test::Patience);
}

// The work area's record of the only window.
QString recordOfTheWindow()
{
    for (const QFileInfo &record : QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}, QDir::Files)) {
        if (QJsonDocument::fromJson(test::readFile(record.filePath()))["windows"].toArray().size() == 1)
            return record.filePath();
    }
    return {};
}

// What the work area has recorded of the only window.
QJsonObject recordedWindow()
{
    const QString record = recordOfTheWindow();
    return record.isEmpty() ? QJsonObject()
                            : QJsonDocument::fromJson(test::readFile(record))["windows"].toArray().first().toObject();
}

QString recordedCurrent()
{
    return recordedWindow()["current"].toString();
}

// The place of the current tab among those behind the start tab, from the left; -1 for none.
int currentPlace(const test::SuiteRun &run)
{
    const QList<test::Seen> tabs = run.findAll("ZDrovTab");
    for (int index = 1; index < tabs.size(); ++index) {
        if (tabs[index].is("checked"))
            return index - 1;
    }
    return -1;
}

} // namespace

class TestCrashCurrentTab : public QObject
{
    Q_OBJECT

    test::PageServer m_server;

private slots:
    void initTestCase()
    {
        m_server.addPage("/a.html", page("Page A", PageA));
        m_server.addPage("/b.html", page("Page B", PageB));
    }

    void theTabThatWasCurrentComesBackShownAndLoaded_data()
    {
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("current");
        const QStringList several{"a.docx", "b.docx", "Page A", MemberTitle, "Page B"};
        QTest::newRow("a web page") << several << "Page B";
        QTest::newRow("a page of the cloud service") << several << MemberTitle;
        QTest::newRow("a document") << several << "b.docx";
        QTest::newRow("the only page, of the cloud service") << QStringList{MemberTitle} << MemberTitle;
        QTest::newRow("the only web page") << QStringList{"Page B"} << "Page B";
    }

    void theTabThatWasCurrentComesBackShownAndLoaded()
    {
        QFETCH(QStringList, tabs);
        QFETCH(QString, current);
        test::SuiteRun run({"cloudprobe"});
        test::trustOrigins({m_server.trustedUrl().toString()});
        test::writeFile(run.path("a.docx"), "first");
        test::writeFile(run.path("b.docx"), "second");
        QVERIFY(!test::leaveLastingLogin(run, "alice", "secret").isEmpty());
        const QStringList documents = tabs.filter(".docx");
        QProcess *shell = run.start(documents);
        QVERIFY(shell && (documents.isEmpty() ? bool(run.await("ZStartPage")) : run.awaitEditing("second")));
        E2E_VERIFY(run.processes("serve").size() == 1 && !test::recordedServerAddress("root").isEmpty());
        const QUrl service(test::recordedServerAddress("root"));
        const QMap<QString, QUrl> pages{{"Page A", m_server.trustedUrl("/a.html")},
                                        {MemberTitle, service.resolved(QUrl("/member"))},
                                        {"Page B", m_server.trustedUrl("/b.html")}};
        for (const QString &title : tabs) {
            if (pages.contains(title))
                QVERIFY(openPage(run, pages[title], title));
        }
        E2E_COMPARE(run.tabs(), tabs);

        // The tab to come back in front is shown, loaded and recorded as current.
        const QMap<QString, QString> recorded{{"Page B", m_server.trustedUrl("/b.html").toString()},
                                              {MemberTitle, service.resolved(QUrl("/member")).toString()},
                                              {"b.docx", run.path("b.docx")}};
        QVERIFY(QTest::qWaitFor(
            [&] {
                run.showTab(current);
                return run.currentTab() == current;
            },
            test::Patience));
        if (current == "Page B")
            E2E_COMPARE(shownColour(run), PageB);
        else if (current == "b.docx")
            QVERIFY(run.awaitEditing("second"));
        E2E_COMPARE(recordedCurrent(), recorded.value(current));
        E2E_COMPARE(run.currentTab(), current);
        const int loadsOfA = m_server.requests("/a.html");
        const int loadsOfB = m_server.requests("/b.html");

        QVERIFY(killEveryProgram(run));
        shell = run.start();
        QVERIFY(shell);
        E2E_VERIFY(run.processes("serve").size() == 1);
        E2E_COMPARE(run.tabs(), tabs);
        E2E_COMPARE(run.currentTab(), current);
        if (current == "Page B") {
            E2E_COMPARE(shownColour(run), PageB);
            QCOMPARE(m_server.requests("/b.html"), loadsOfB + 1);
        } else if (current == "b.docx") {
            QVERIFY(run.awaitEditing("second"));
        } else {
            E2E_VERIFY(test::linesOf(run, "comes back from the running cloud service at "
                                              + test::recordedServerAddress("root"))
                       > 0);
        }
        // It stays in front once the start has settled, and the tabs behind it have not loaded. A page that still
        // loads goes by its address for a moment, so the tab in front is known by its place.
        QTest::qWait(1000);
        QCOMPARE(currentPlace(run), tabs.indexOf(current));
        QCOMPARE(m_server.requests("/a.html"), loadsOfA);
        if (current != "Page B")
            QCOMPARE(m_server.requests("/b.html"), loadsOfB);
        if (tabs.contains("a.docx"))
            QVERIFY(!run.find("QPlainTextEdit", "first"));

        QCOMPARE(shell->state(), QProcess::Running);

        // A tab behind it loads once the user goes to it.
        if (tabs.contains("Page A")) {
            QVERIFY(run.click("ZDrovTab", "Page A"));
            E2E_COMPARE(shownColour(run), PageA);
            QCOMPARE(m_server.requests("/a.html"), loadsOfA + 1);
        }
    }

    // Of two tabs of one page, the one that was current comes back in front, and only it loads.
    void theCurrentOfTwoTabsOfOnePageComesBack()
    {
        test::SuiteRun run;
        test::trustOrigins({m_server.trustedUrl().toString()});
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        const QUrl pageA = m_server.trustedUrl("/a.html");
        QVERIFY(openPage(run, pageA, "Page A") && openPage(run, m_server.trustedUrl("/b.html"), "Page B"));
        QVERIFY(openPage(run, pageA, "Page A"));
        const QStringList tabs{"Page A", "Page B", "Page A"};
        E2E_COMPARE(run.tabs(), tabs);
        E2E_COMPARE(currentPlace(run), 2);
        test::click(run.findAll("ZDrovTab").value(1).rect.center());
        E2E_COMPARE(currentPlace(run), 0);
        E2E_COMPARE(shownColour(run), PageA);
        E2E_VERIFY(recordedCurrent() == pageA.toString() && recordedWindow()["currentIndex"].toInt(-1) == 0);
        const int loadsOfA = m_server.requests("/a.html");
        const int loadsOfB = m_server.requests("/b.html");

        QVERIFY(killEveryProgram(run));
        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), tabs);
        E2E_COMPARE(currentPlace(run), 0);
        E2E_COMPARE(shownColour(run), PageA);
        QTest::qWait(1000);
        QCOMPARE(currentPlace(run), 0);
        QCOMPARE(m_server.requests("/a.html"), loadsOfA + 1);
        QCOMPARE(m_server.requests("/b.html"), loadsOfB);
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // A record written before the current tab's place was kept names only its path, and one whose place holds another
    // tab has been changed by hand: either way the tab of the recorded path comes back in front.
    void aRecordWithoutTheCurrentPlaceTakesTheCurrentPath_data()
    {
        QTest::addColumn<QJsonValue>("place");
        QTest::newRow("no place") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("the place of another tab") << QJsonValue(0);
    }

    void aRecordWithoutTheCurrentPlaceTakesTheCurrentPath()
    {
        QFETCH(QJsonValue, place);
        test::SuiteRun run;
        QVERIFY(test::openTwoDocuments(run));
        E2E_VERIFY(recordedCurrent() == run.path("b.docx") && recordedWindow()["currentIndex"].toInt(-1) == 1);

        QVERIFY(killEveryProgram(run));
        const QString record = recordOfTheWindow();
        QJsonObject file = QJsonDocument::fromJson(test::readFile(record)).object();
        QJsonArray windows = file["windows"].toArray();
        QJsonObject window = windows.first().toObject();
        window.remove("currentIndex");
        if (!place.isUndefined())
            window["currentIndex"] = place;
        windows[0] = window;
        file["windows"] = windows;
        test::writeFile(record, QJsonDocument(file).toJson(QJsonDocument::Compact));

        QProcess *shell = run.start();
        QVERIFY(shell && run.awaitEditing("second words"));
        E2E_COMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));
        QTest::qWait(1000);
        QCOMPARE(run.currentTab(), QString("b.docx"));
        QVERIFY(!run.find("QPlainTextEdit", "first words"));
        QCOMPARE(shell->state(), QProcess::Running);
    }

    // A pinned tab comes back from the account's snapshots as well as from the work area's record; when it was the
    // current one, it is the one in front after the crash, and the tab behind it waits.
    void aPinnedTabThatWasCurrentComesBackInFront()
    {
        test::SuiteRun run({"cloudprobe"});
        test::setSwitches({{"Account", true},
                           {"AccountSDK", true},
                           {"UseRecoverFixedTabsCfg", true},
                           {"recoverFixedTabsAbility", true}});
        const QString alice = test::leaveLastingLogin(run, "alice", "secret");
        QVERIFY(!alice.isEmpty());
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        const QString pinned = run.path("a.docx");
        QVERIFY(QDir().mkpath(_snapshotsDirOf(alice)));
        test::writeFile(_snapshotsFileOf(alice),
                        QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<snapshots version=\"1\">\n"
                                "\t<snapshot id=\"%1\" type=\"3\" suffix=\"docx\" title=\"a.docx\" ref=\"%2\" />\n"
                                "</snapshots>\n")
                            .arg(_sha1Hex(pinned.toUtf8()), pinned)
                            .toUtf8());
        QProcess *shell = run.start({"b.docx"});
        QVERIFY(shell && run.awaitEditing("second words"));
        E2E_COMPARE(run.lockedTabs(), QStringList{"a.docx"});
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first words"));
        E2E_COMPARE(recordedCurrent(), pinned);

        QVERIFY(killEveryProgram(run));
        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), (QStringList{"a.docx", "b.docx"}));
        E2E_COMPARE(run.lockedTabs(), QStringList{"a.docx"});
        QVERIFY2(run.awaitEditing("first words"), qPrintable(run.describeScreen()));
        QTest::qWait(1000);
        QCOMPARE(run.currentTab(), QString("a.docx"));
        QVERIFY(!run.find("QPlainTextEdit", "second words"));
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestCrashCurrentTab)
#include "tst_crashcurrenttab.moc"
