#include "cloudfiles.h"
#include "dozovov/account/zcloudanswerlimit.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QFile>
#include <QJsonObject>

#include <csignal>

// Tabs whose document never came, shown again after other documents of their kind have opened in the same process:
// each shows its own failure page, and what is typed there reaches none of the documents that the process shows.

namespace {

using test::OwnProcess;

const QString Avatar = QStringLiteral("ZDrovHeaderAvatar");
const QString Offline = QStringLiteral("The account is offline. Please login again");

/// How the cloud document's tab fails.
enum class Failure { NoAnswer, SignedOut, Missing, ServiceKilled };

/// The shell signed in as alice, with the failed tab of a cloud document, and then a.docx and b.docx opened together
/// and b.docx closed from its tab menu, which leaves a.docx shown.
class FailedCloudTab
{
public:
    FailedCloudTab(Failure failure, const QString &said)
        : service(test::serveWithAlice(run))
    {
        QVERIFY(service);
        test::askForForcedLogin();
        if (!test::startSignedIn(run))
            return;
        QVERIFY(run.makeRoom());
        link = linkFor(failure);
        QVERIFY(!link.isEmpty());

        const bool stopped = failure == Failure::NoAnswer || failure == Failure::SignedOut;
        if (stopped)
            QVERIFY(test::signalService(run, SIGSTOP));
        QCOMPARE(run.awaitExit(run.launch({link})), 0);
        E2E_COMPARE(run.currentTab(), title);
        if (failure == Failure::SignedOut)
            signOutFromHeader();
        if (failure == Failure::ServiceKilled)
            killServiceDuringTheDownload(link);
        const int wait = failure == Failure::NoAnswer ? cloudanswer::LimitMs + test::Patience : test::Patience;
        QVERIFY2(QTest::qWaitFor([&] { return bool(run.find("QLabel", said)); }, wait),
                 qPrintable(run.describeScreen()));
        if (stopped)
            QVERIFY(test::signalService(run, SIGCONT));

        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        QCOMPARE(run.awaitExit(run.launch({"a.docx", "b.docx"})), 0);
        E2E_COMPARE(run.tabs(), (QStringList{title, "a.docx", "b.docx"}));
        QVERIFY(run.click("ZDrovTab", "b.docx", Qt::RightButton) && run.click("MenuItem", "Close"));
        E2E_COMPARE(run.tabs(), (QStringList{title, "a.docx"}));
        QVERIFY(run.awaitEditing("first words"));
        ready = true;
    }

    /// The link of the cloud document, which is put in the cloud unless it is to be missing; its tab's title.
    QString linkFor(Failure failure)
    {
        switch (failure) {
        case Failure::Missing:
            title = QStringLiteral("gone.docx");
            return QString("zalardo://fileid=999&displayname=%1").arg(QString(title.toUtf8().toBase64()));
        case Failure::ServiceKilled:
            title = QStringLiteral("big.docx");
            return test::putFile(run, title, QByteArray(test::LargeFileBytes, 'x'));
        case Failure::NoAnswer:
        case Failure::SignedOut:
            break;
        }
        title = QStringLiteral("report.docx");
        return test::putFile(run, title, "cloud words");
    }

    /// Stops the service while it writes the download's part, as a hang leaves it, and kills it.
    void killServiceDuringTheDownload(const QString &link)
    {
        const QString fileId = test::fileIdOf(link);
        const auto writing = [&] {
            const QStringList files = test::cacheFiles(run, fileId);
            return files.size() == 1 && files[0].endsWith(".part");
        };
        QVERIFY(QTest::qWaitFor(writing, test::Patience));
        QVERIFY(test::signalService(run, SIGSTOP) && test::signalService(run, SIGKILL));
        QVERIFY(service->waitForFinished(test::Patience));
    }

    void signOutFromHeader()
    {
        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(run.find(Avatar).rect.center());
        QVERIFY(run.await("ZDrovAccountPanel"));
        QVERIFY(run.click("QPushButton", "Sign out"));
    }

    test::DraggingRun run;
    OwnProcess service;
    QString link;
    QString title;
    bool ready = false;
};

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestFailedTabs : public QObject
{
    Q_OBJECT

private slots:
    void aFailedCloudTabShowsItsOwnPage_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("said");
        QTest::newRow("signed out") << Failure::SignedOut << Offline;
        QTest::newRow("missing file") << Failure::Missing << QString("The file does not exist");
        QTest::newRow("service killed") << Failure::ServiceKilled
                                        << QString("The cloud service stopped during the download of big.docx.");
        QTest::newRow("no answer") << Failure::NoAnswer << cloudanswer::noAnswerText() + '.';
    }

    // The tab of a cloud document that failed before its kind's process had a window shows its failure
    // page when it is clicked once that process shows other documents, and a.docx takes none of the keys typed there.
    void aFailedCloudTabShowsItsOwnPage()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, said);
        FailedCloudTab failed(failure, said);
        if (!failed.ready)
            return;
        test::DraggingRun &run = failed.run;

        QVERIFY(run.click("ZDrovTab", failed.title));
        E2E_VERIFY(run.currentTab() == failed.title && run.find("QLabel", said) && !run.find("QPlainTextEdit"));
        run.savePicture("failed-cloud-tab-shown-again");
        test::SuiteRun::type("typed here");
        test::pressKeys("ctrl+s");
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first words"));
        QVERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        QCOMPARE(test::readFile(run.path("a.docx")), QByteArray("first words"));

        // a.docx still takes its own keys, and the failed tab comes back to its page as often as it is chosen.
        test::SuiteRun::type("more ");
        E2E_VERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        QVERIFY(run.click("ZDrovTab", failed.title));
        E2E_VERIFY(run.find("QLabel", said) && !run.find("QPlainTextEdit"));

        // A later launch with the same link brings the tab to the front, with its page.
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        E2E_VERIFY(run.currentTab() == "a.docx" && run.find("QPlainTextEdit").text.contains("first words"));
        const QString text = run.find("QPlainTextEdit").text;
        QVERIFY(run.awaitEditing(text));
        QCOMPARE(run.awaitExit(run.launch({failed.link})), 0);
        E2E_VERIFY(run.currentTab() == failed.title && run.find("QLabel", said) && !run.find("QPlainTextEdit"));
        test::SuiteRun::type("typed last");
        // Back to the tab chosen before, by the keys.
        test::pressKeys("ctrl+Tab");
        QVERIFY(run.awaitEditing(text));
    }

    void aTabThatWaitsForItsDocumentShowsThatItComes_data()
    {
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("said");
        QTest::newRow("opened") << false << QString("Opening file...");
        QTest::newRow("created") << true << QString("Creating file...");
    }

    // A document that its stopped process has not opened or made yet: its tab shows that the document comes rather
    // than a.docx, when it opens and when it is chosen again after a.docx, and what is typed meanwhile reaches a.docx
    // neither then nor once the process goes on.
    void aTabThatWaitsForItsDocumentShowsThatItComes()
    {
        QFETCH(bool, created);
        QFETCH(QString, said);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        test::writeFile(run.path("b.docx"), "second words");
        QVERIFY(run.start({"a.docx"}) && run.awaitEditing("first words"));
        const auto writer = pid_t(run.processes("--app=ardo").value(0, INT_MAX));
        QVERIFY(test::stopProcess(writer));
        if (created) {
            QVERIFY(run.click("ZDrovNewTabButton") && run.await("ZNewDocsPage"));
            QVERIFY(run.click("QAbstractButton", "Document"));
        } else {
            QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        }
        E2E_VERIFY(run.tabs().size() == 2 && run.currentTab() != "a.docx");
        const QString waiting = run.currentTab();

        // The stopped process shows nothing of its own: the shell's side tells whether its window is in place.
        const QString Container = QStringLiteral("ZDrovWindowContainerWidget");
        for (int shown = 0; shown < 2; ++shown) {
            E2E_VERIFY(run.currentTab() == waiting && run.find("QLabel", said) && !run.find(Container));
            test::SuiteRun::type("typed ");
            QVERIFY(run.click("ZDrovTab", "a.docx"));
            E2E_VERIFY(run.currentTab() == "a.docx" && run.find(Container));
            QVERIFY(run.click("ZDrovTab", waiting));
        }
        QCOMPARE(::kill(writer, SIGCONT), 0);
        E2E_VERIFY(run.find("QPlainTextEdit") && !run.find("QPlainTextEdit").text.contains("first words"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("first words"));
        QVERIFY(!run.find("ZDrovTab", "a.docx").is("subPageDirty"));
    }

    void aTabWhoseProcessDiedShowsItsOwnDocument_data()
    {
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("file kept") << false;
        QTest::newRow("file gone") << true;
    }

    // The tabs of a process that died: once one of them is reloaded in a new process, each of the others shows its
    // own page when it is clicked, its document brought back or why it cannot be, and takes the keys typed there.
    void aTabWhoseProcessDiedShowsItsOwnDocument()
    {
        QFETCH(bool, fileGone);
        test::SuiteRun run;
        for (const char *name : {"a.docx", "b.docx", "c.docx"})
            test::writeFile(run.path(name), QByteArray(name) + " words");
        QVERIFY(run.start({"a.docx", "b.docx", "c.docx"}) && run.awaitEditing("c.docx words"));
        const QList<qint64> writer = run.processes("--app=ardo");
        QCOMPARE(writer.size(), 1);
        QCOMPARE(::kill(pid_t(writer[0]), SIGKILL), 0);
        QVERIFY(run.await("ZDrovCrashPageButton", "Reload File"));
        if (fileGone)
            QVERIFY(QFile::remove(run.path("a.docx")));
        QVERIFY(run.click("ZDrovCrashPageButton", "Reload File") && run.awaitEditing("c.docx words"));

        QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("b.docx words"));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        if (fileGone) {
            QVERIFY(run.await("QLabel", "File not found"));
            E2E_VERIFY(run.currentTab() == "a.docx" && !run.find("QPlainTextEdit"));
            run.savePicture("died-tab-file-gone");
            test::SuiteRun::type("typed here");
        } else {
            QVERIFY(run.awaitEditing("a.docx words"));
            test::SuiteRun::type("typed ");
            E2E_VERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        }
        QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("b.docx words"));
        QVERIFY(!run.find("ZDrovTab", "c.docx").is("subPageDirty"));

        // Chosen again straight from a document, the tab shows its page over that document's window at once.
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        if (fileGone) {
            E2E_VERIFY(run.find("QLabel", "File not found") && !run.find("QPlainTextEdit"));
            test::SuiteRun::type("typed again");
            QVERIFY(run.click("ZDrovTab", "b.docx") && run.awaitEditing("b.docx words"));
        } else {
            QVERIFY(run.awaitEditing("typed a.docx words"));
        }
    }

    void aTabReachedByKeysShowsItsOwnPage_data()
    {
        QTest::addColumn<QJsonObject>("switches");
        QTest::newRow("2024 bar") << QJsonObject();
        QTest::newRow("classic bar") << QJsonObject{
            {"DrovTabBar2024", true}, {"CrossTerminalBtn", true}, {"FileListButtonInWorkSpace", true}};
    }

    // The tab of a missing document among those of a process that died, reached by the tab keys and the tab list from
    // a document and left to become current when the tab beside it closes: each time it shows why its document cannot
    // come, and the documents around it take none of the keys typed there.
    void aTabReachedByKeysShowsItsOwnPage()
    {
        QFETCH(QJsonObject, switches);
        test::SuiteRun run;
        test::setSwitches(switches);
        const QStringList names{"a.docx", "b.docx", "c.docx", "d.docx"};
        for (const QString &name : names)
            test::writeFile(run.path(name), name.toUtf8() + " words");
        QVERIFY(run.start(names) && run.awaitEditing("d.docx words"));
        const QList<qint64> writer = run.processes("--app=ardo");
        QCOMPARE(writer.size(), 1);
        QCOMPARE(::kill(pid_t(writer[0]), SIGKILL), 0);
        QVERIFY(run.await("ZDrovCrashPageButton", "Reload File"));
        QVERIFY(QFile::remove(run.path("b.docx")));
        QVERIFY(run.click("ZDrovCrashPageButton", "Reload File") && run.awaitEditing("d.docx words"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx words"));
        QVERIFY(run.click("ZDrovTab", "c.docx") && run.awaitEditing("c.docx words"));

        const auto showsItsPage = [&] {
            return run.currentTab() == "b.docx" && run.find("QLabel", "File not found") && !run.find("QPlainTextEdit");
        };
        test::pressKeys("ctrl+shift+Tab");
        E2E_VERIFY(showsItsPage());
        test::SuiteRun::type("typed here");
        test::pressKeys("ctrl+shift+Tab");
        QVERIFY(run.awaitEditing("a.docx words"));
        // Straight back to the tab chosen before.
        test::pressKeys("ctrl+Tab");
        E2E_VERIFY(showsItsPage());
        test::SuiteRun::type("typed again");

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx words"));
        QVERIFY(run.click("ZDrovTabFileListButton"));
        const auto rowOfB = [&] {
            for (const test::Seen &row : run.findAll("ZDrovTabFileListItemWidget")) {
                if (row.text.endsWith("b.docx"))
                    return row;
            }
            return test::Seen();
        };
        E2E_VERIFY(rowOfB());
        test::click(rowOfB().rect.center());
        E2E_VERIFY(showsItsPage());
        test::SuiteRun::type("typed in between");

        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("a.docx words"));
        test::pressKeys("ctrl+w");
        E2E_COMPARE(run.tabs(), (QStringList{"b.docx", "c.docx", "d.docx"}));
        E2E_VERIFY(showsItsPage());
        test::SuiteRun::type("typed last");
        QVERIFY(run.click("ZDrovTab", "d.docx") && run.awaitEditing("d.docx words"));
        QVERIFY(run.click("ZDrovTab", "c.docx") && run.awaitEditing("c.docx words"));
        for (const QString &name : {QString("c.docx"), QString("d.docx")})
            QVERIFY2(!run.find("ZDrovTab", name).is("subPageDirty"), qPrintable(name));
    }
};

DROV_GUI_TEST_MAIN(TestFailedTabs)
#include "tst_failedtabs.moc"
