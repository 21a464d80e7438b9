#include "cloudfiles.h"
#include "educationapp.h"
#include "os/paths.h"
#include "os/programs.h"
#include "servedcloud.h"
#include "staleport.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/pageserver.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

// Every kind of tab that a shell can bring back, opened for real in a shell that is then killed: documents of the disk
// and of the cloud, web pages, the cloud service's pages and the shell's own pages, killed before a page behind has
// been shown, while the page in front or one behind loads, after a tab closed, with a shell page in front or pinned.
// The next start shows them all in their order, pinned as they were, with the one that was current in front.

namespace {

const QString CentreTitle = QStringLiteral("Version And Account Info");
const QString CentreLink = QStringLiteral("plugin://pageInfoCenter?source=e2e");
const QString NewTitle = QStringLiteral("New");
const QString MemberTitle = QStringLiteral("Membership");
const QString CloudTitle = QStringLiteral("cloud.docx");
const QByteArray CloudText = "clouded";
// The start tab, which is always there.
const QString Home = QStringLiteral("(home)");

// The text of each document of the home folder, which its editor shows.
const QMap<QString, QByteArray> Documents{{"a.docx", "first"}, {"b.docx", "second"}, {"c.docx", "third"}};

const QString EducationEntry = QStringLiteral("Education Workbench");
const QString EducationTitle = QStringLiteral("App eduworkbench");

/// Gives the run's installation the app "eduworkbench" and shows the tab bar's entry that opens its page.
void installShownEducationApp(test::SuiteRun &run)
{
    test::installEducationApp(run);
    test::showEducationEntry();
}

QByteArray page(const QString &title)
{
    return QString("<!doctype html><html><head><title>%1</title></head><body>%1</body></html>").arg(title).toUtf8();
}

// The tabs of the work area's record of the only window, by name, and the name of its current one.
std::pair<QStringList, QString> recordedTabs()
{
    for (const QFileInfo &file : QDir(os::dataDir() + "/workarea").entryInfoList({"*.json"}, QDir::Files)) {
        const QJsonArray windows = QJsonDocument::fromJson(test::readFile(file.filePath()))["windows"].toArray();
        if (windows.size() != 1)
            continue;
        QStringList names;
        for (const QJsonValue tab : windows[0]["tabs"].toArray())
            names << tab["name"].toString();
        return {names, names.value(windows[0]["currentIndex"].toInt(-1))};
    }
    return {};
}

} // namespace

class TestKilledShellTabs : public QObject
{
    Q_OBJECT

    test::PageServer m_server;
    QString m_home;
    QString m_memberAddress;

    QString titleOfCurrent(const test::SuiteRun &run) const
    {
        const QString current = run.currentTab();
        return !current.isEmpty() && current == m_home ? Home : current;
    }

    QUrl addressOf(const QString &webPage) const
    {
        return webPage == MemberTitle ? QUrl(m_memberAddress) : m_server.trustedUrl('/' + webPage + ".html");
    }

    // What a tab goes by until its page has loaded: a document by its path, a web page by its address.
    QString waitingTitle(const test::SuiteRun &run, const QString &title) const
    {
        if (title == Home)
            return m_home;
        if (Documents.contains(title) || title == CloudTitle)
            return run.path(title);
        if (title == CentreTitle || title == NewTitle)
            return title;
        return addressOf(title).toString();
    }

    bool hasTab(const test::SuiteRun &run, const QString &title) const
    {
        const QStringList tabs = run.tabs();
        return tabs.contains(title) || tabs.contains(waitingTitle(run, title));
    }

    // Goes to the tab, which may still go by its waiting title, until it is the current one.
    bool show(const test::SuiteRun &run, const QString &title) const
    {
        return QTest::qWaitFor(
            [&] {
                const QString current = titleOfCurrent(run);
                if (current == title || (title != Home && current == waitingTitle(run, title)))
                    return true;
                if (title == Home || run.tabs().contains(title))
                    run.showTab(title == Home ? m_home : title);
                else
                    run.showTab(waitingTitle(run, title));
                return false;
            },
            test::Patience);
    }

    // Opens the tab of that title in the shell that runs and shows it, loaded unless \a slow; false when it does not
    // come. A launch soon after another opens its tab behind the current one, as a batch of files does.
    bool open(test::SuiteRun &run, const QString &title, bool slow)
    {
        const int before = run.tabs().size();
        const auto arrived = [&] { return run.tabs().size() > before && hasTab(run, title); };
        if (title == NewTitle) {
            test::pressKeys("ctrl+n");
            return run.await("ZNewDocsPage") && QTest::qWaitFor(arrived, test::Patience) && show(run, title);
        }
        QString link = title;
        if (title == CentreTitle)
            link = CentreLink;
        else if (title == CloudTitle)
            link = test::putFile(run, title, CloudText);
        else if (!Documents.contains(title))
            link = test::browserLink(addressOf(title));
        if (link.isEmpty() || test::SuiteRun::awaitExit(run.launch({link})) != 0
            || !QTest::qWaitFor(arrived, test::Patience) || !show(run, title))
            return false;
        if (Documents.contains(title) || title == CloudTitle)
            return run.awaitEditing(title == CloudTitle ? CloudText : Documents[title]);
        if (slow)
            return QTest::qWaitFor([&] { return m_server.requests(addressOf(title).path()) > 0; }, test::Patience);
        return QTest::qWaitFor([&] { return run.tabs().contains(title); }, test::Patience);
    }

    bool pin(const test::SuiteRun &run, const QString &title) const
    {
        return run.click("ZDrovTab", title, Qt::RightButton) && run.click("MenuItem", "Pin Tab")
               && QTest::qWaitFor([&] { return run.find("ZDrovTab", title).is("locked"); }, test::Patience);
    }

    // The tabs as they stand once the record has caught up with them, which it does as they change.
    bool recordHolds(const test::SuiteRun &run, const QString &current) const
    {
        return QTest::qWaitFor(
            [&] {
                const QStringList tabs = run.tabs();
                return recordedTabs() == std::make_pair(tabs, current == Home ? QString() : run.currentTab());
            },
            test::Patience);
    }

    static void addColumns()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("pinned");
        // The page whose answer comes only after the kill.
        QTest::addColumn<QString>("slow");
        QTest::addColumn<QString>("current");
        // A second kill comes as soon as the next start has brought the tabs back, before any tab behind is shown.
        QTest::addColumn<int>("kills");
    }

    // Opens the row's tabs, kills every program of the suite and starts the shell again, as many times as the row
    // says.
    void openKillAndStartAgain()
    {
        QFETCH(QStringList, opened);
        QFETCH(QString, closed);
        QFETCH(QString, pinned);
        QFETCH(QString, slow);
        QFETCH(QString, current);
        QFETCH(int, kills);
        const bool cloud = opened.contains(CloudTitle) || opened.contains(MemberTitle);
        test::SuiteRun run(cloud ? QStringList{"cloudprobe"} : QStringList());
        test::trustOrigins({m_server.trustedUrl().toString()});
        for (auto document = Documents.cbegin(); document != Documents.cend(); ++document)
            test::writeFile(run.path(document.key()), document.value());
        if (cloud)
            QVERIFY(!test::leaveLastingLogin(run, "alice", "secret").isEmpty());
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        m_home = run.currentTab();
        QVERIFY(!m_home.isEmpty());
        if (cloud) {
            E2E_VERIFY(run.processes("serve").size() == 1 && !test::recordedServerAddress("root").isEmpty());
            m_memberAddress = QUrl(test::recordedServerAddress("root")).resolved(QUrl("/member")).toString();
        }

        if (!slow.isEmpty())
            m_server.delayPage('/' + slow + ".html", 60 * 1000);
        for (const QString &title : opened)
            QVERIFY2(open(run, title, title == slow), qPrintable(title + ": " + run.describeScreen()));
        if (!closed.isEmpty()) {
            QVERIFY(show(run, closed));
            test::pressKeys("ctrl+w");
            QVERIFY(QTest::qWaitFor([&] { return !hasTab(run, closed); }, test::Patience));
        }
        if (!pinned.isEmpty())
            QVERIFY(pin(run, pinned));
        QVERIFY2(show(run, current), qPrintable(run.describeScreen()));
        QStringList tabs = run.tabs();
        QStringList expected = opened;
        expected.removeOne(closed);
        if (!slow.isEmpty())
            expected.replace(expected.indexOf(slow), waitingTitle(run, slow));
        E2E_COMPARE(tabs.join(" | "), expected.join(" | "));
        const QStringList locked = run.lockedTabs();
        QCOMPARE(locked, pinned.isEmpty() ? QStringList() : QStringList{pinned});
        QVERIFY2(recordHolds(run, current), qPrintable(recordedTabs().first.join(" | ")));

        // A page that was loading is answered at the next start; only the tab in front loads, so a page behind goes
        // by its address until it is shown.
        m_server.delayPage('/' + slow + ".html", 0);
        if (current == slow)
            tabs.replace(tabs.indexOf(waitingTitle(run, slow)), slow);
        for (int kill = 0; kill < kills; ++kill) {
            QVERIFY(test::killEveryProgram(run));
            shell = run.start();
            QVERIFY(shell);
            E2E_COMPARE(run.tabs().join(" | "), tabs.join(" | "));
            E2E_COMPARE(titleOfCurrent(run), current);
            QCOMPARE(run.lockedTabs(), locked);
            QVERIFY2(recordHolds(run, current), qPrintable(recordedTabs().first.join(" | ")));
        }
        if (Documents.contains(current))
            QVERIFY(run.awaitEditing(Documents[current]));
        else if (current == CloudTitle)
            QVERIFY(run.awaitEditing(CloudText));
        // It stays so once the start has settled.
        QTest::qWait(1000);
        QCOMPARE(run.tabs().join(" | "), tabs.join(" | "));
        QCOMPARE(titleOfCurrent(run), current);
        QCOMPARE(shell->state(), QProcess::Running);

        // A shell page behind opens once the user goes to it.
        for (const QString &page : {CentreTitle, NewTitle}) {
            if (tabs.contains(page) && page != current) {
                QVERIFY(show(run, page));
                QVERIFY(run.await(page == NewTitle ? "ZNewDocsPage" : "ZInfoCenterWidget"));
            }
        }
    }

private slots:
    void initTestCase()
    {
        // Their addresses hold a space.
        for (const char *name : {"Page A", "Page B", "Page C"})
            m_server.addPage(QString("/%1.html").arg(name), page(name));
    }

    void theTabInFrontComesBackInFront_data()
    {
        addColumns();
        const QStringList mixed{"a.docx", CentreTitle, "Page A", NewTitle, "b.docx"};
        QTest::newRow("the information centre") << mixed << QString() << QString() << QString() << CentreTitle << 1;
        QTest::newRow("the page of new documents") << mixed << QString() << QString() << QString() << NewTitle << 1;
        QTest::newRow("the start page") << mixed << QString() << QString() << QString() << Home << 1;
        QTest::newRow("a document, shell pages behind")
            << QStringList{CentreTitle, NewTitle, "a.docx"} << QString() << QString() << QString() << "a.docx" << 1;
    }

    void theTabInFrontComesBackInFront() { openKillAndStartAgain(); }

    void tabsThatNeverShowedComeBackAgain_data()
    {
        addColumns();
        QTest::newRow("documents, web pages and shell pages")
            << QStringList{"a.docx", CentreTitle, "Page A", NewTitle, "b.docx"} << QString() << QString() << QString()
            << "b.docx" << 2;
        QTest::newRow("the information centre pinned")
            << QStringList{CentreTitle, "a.docx", "Page A"} << QString() << CentreTitle << QString() << "Page A" << 2;
        QTest::newRow("the information centre pinned and in front")
            << QStringList{CentreTitle, NewTitle, "a.docx"} << QString() << CentreTitle << QString() << CentreTitle
            << 2;
    }

    void tabsThatNeverShowedComeBackAgain() { openKillAndStartAgain(); }

    void tabsComeBackAsTheyStoodAtTheKill_data()
    {
        addColumns();
        QTest::newRow("after another tab closed") << QStringList{"a.docx", "b.docx", CentreTitle, "c.docx"} << "b.docx"
                                                  << QString() << QString() << "a.docx" << 1;
        QTest::newRow("after the current tab closed")
            << QStringList{"a.docx", CentreTitle, "Page A"} << "Page A" << QString() << QString() << CentreTitle << 1;
        QTest::newRow("while the page in front loads")
            << QStringList{"a.docx", "Page B", "Page C"} << QString() << QString() << "Page C"
            << "Page C" << 1;
        QTest::newRow("while a page behind loads")
            << QStringList{"a.docx", "Page C", CentreTitle} << QString() << QString() << "Page C" << CentreTitle << 1;
        QTest::newRow("with the cloud's document and page")
            << QStringList{"a.docx", CloudTitle, MemberTitle, CentreTitle} << QString() << QString() << QString()
            << CloudTitle << 1;
    }

    void tabsComeBackAsTheyStoodAtTheKill() { openKillAndStartAgain(); }

    // The page that an app opened needs that app, which no link names: it stays out of the record, and the tabs beside
    // it come back without it.
    void anAppsPageStaysOut()
    {
        test::SuiteRun run({"educationpage"});
        installShownEducationApp(run);
        test::writeFile(run.path("a.docx"), Documents["a.docx"]);
        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        m_home = run.currentTab();
        QVERIFY(open(run, "a.docx", false));
        QVERIFY(run.click("ZDrovFixedTabButton", EducationEntry));
        E2E_COMPARE(run.currentTab(), EducationTitle);
        // The record is written again as the current tab changes, to one that it does not hold.
        QVERIFY(QTest::qWaitFor([&] { return recordedTabs() == std::make_pair(QStringList{"a.docx"}, QString()); },
                                test::Patience));

        QVERIFY(test::killEveryProgram(run));
        shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(run.tabs(), QStringList{"a.docx"});
        QTest::qWait(1000);
        QCOMPARE(run.tabs(), QStringList{"a.docx"});
        QCOMPARE(titleOfCurrent(run), Home);
        QCOMPARE(shell->state(), QProcess::Running);
    }
};

DROV_GUI_TEST_MAIN(TestKilledShellTabs)
#include "tst_killedshelltabs.moc"
