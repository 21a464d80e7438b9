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
// each shows its own failure page, and what is typed there reaches none of the documents that the process shows. A
// document that comes while a sign-out closes the cloud documents shows in its own tab.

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

/// What brings a text document while the cloud documents close.
enum class Arrival { Opened, OpenedAfterCrash, Reloaded };

/// Alice signed in with a.docx, then cloud.docx and cloud.xlsx opened by their links; after the text program is
/// killed, if asked, the spreadsheet program hangs and alice signs out from the header, closing her documents by
/// force: cloud.docx goes, and the close of cloud.xlsx waits on its program.
class ClosingCloudDocuments
{
public:
    explicit ClosingCloudDocuments(bool textProgramDied)
        : service(test::serveWithAlice(run))
    {
        QVERIFY(service);
        for (const char *name : {"a.docx", "b.docx"})
            test::writeFile(run.path(name), QByteArray(name) + " words");
        test::askForForcedLogin();
        if (!test::startSignedIn(run))
            return;
        QCOMPARE(run.awaitExit(run.launch({"a.docx"})), 0);
        QVERIFY(run.awaitEditing("a.docx words") && run.makeRoom());
        for (const QString &name : {QString("cloud.docx"), QString("cloud.xlsx")}) {
            const QString link = test::putFile(run, name, name.toUtf8());
            QVERIFY(!link.isEmpty());
            QCOMPARE(run.awaitExit(run.launch({link})), 0);
            QVERIFY(run.awaitEditing(name));
        }
        if (textProgramDied) {
            const QList<qint64> writer = run.processes("--app=ardo");
            QCOMPARE(writer.size(), 1);
            QCOMPARE(::kill(pid_t(writer[0]), SIGKILL), 0);
            QVERIFY(run.click("ZDrovTab", "a.docx") && run.await("ZDrovCrashPageButton", "Reload File"));
            QVERIFY(run.click("ZDrovTab", "cloud.xlsx") && run.awaitEditing("cloud.xlsx"));
        }
        const QList<qint64> spreadsheets = run.processes("--app=calq");
        QCOMPARE(spreadsheets.size(), 1);
        spreadsheet = pid_t(spreadsheets[0]);
        QVERIFY(test::stopProcess(spreadsheet));

        test::movePointer(test::DraggingRun::FreeSpot);
        test::movePointer(run.find(Avatar).rect.center());
        QVERIFY(run.await("ZDrovAccountPanel"));
        QVERIFY(run.click("QPushButton", "Sign out") && run.click("QAbstractButton", "Close force"));
        E2E_COMPARE(run.tabs(), (QStringList{"a.docx", "cloud.xlsx"}));
        ready = true;
    }

    /// Lets the spreadsheet program go on, which ends the closes.
    [[nodiscard]] bool goOn() { return test::signalProcessId(std::exchange(spreadsheet, 0), SIGCONT); }

    ~ClosingCloudDocuments() { test::signalProcessId(spreadsheet, SIGCONT); }

    test::DraggingRun run;
    test::OwnProcess service;
    pid_t spreadsheet = 0;
    bool ready = false;
};

/// Whether the document's window shows the text, and no loading page lies over it: a loading page's label on screen
/// shows its words, and one that the window covers shows the window's blank sheet.
bool showsItsDocument(const test::SuiteRun &run, const QString &text)
{
    if (run.find("QPlainTextEdit").text != text)
        return false;
    for (const QString &said : {QString("Opening file..."), QString("Reloading file...")}) {
        const test::Seen label = run.find("QLabel", said);
        const QImage seen = label ? test::grabScreen(label.rect) : QImage();
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x) {
                if (seen.pixel(x, y) != seen.pixel(0, 0))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Arrival)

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

    void aDocumentThatComesWhileCloudDocumentsCloseShowsInItsTab_data()
    {
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<QString>("name");
        QTest::newRow("opened beside them") << Arrival::Opened << "b.docx";
        QTest::newRow("opened after its process died") << Arrival::OpenedAfterCrash << "b.docx";
        QTest::newRow("reloaded after its process died") << Arrival::Reloaded << "a.docx";
    }

    // A sign-out closes alice's cloud documents one after the other, and waits on a spreadsheet program that hangs:
    // a text document that comes meanwhile, in the program that showed a cloud document or in one started again, shows
    // in its tab in place of its loading page, then and once the closes have ended, and takes what is typed there.
    void aDocumentThatComesWhileCloudDocumentsCloseShowsInItsTab()
    {
        QFETCH(Arrival, arrival);
        QFETCH(QString, name);
        ClosingCloudDocuments closing(arrival != Arrival::Opened);
        if (!closing.ready)
            return;
        test::DraggingRun &run = closing.run;
        if (arrival == Arrival::Reloaded) {
            QVERIFY(run.click("ZDrovTab", "a.docx") && run.click("ZDrovCrashPageButton", "Reload File"));
        } else {
            QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        }
        const QString words = name + " words";
        E2E_VERIFY(run.currentTab() == name && showsItsDocument(run, words));
        run.savePicture("document-shown-while-cloud-documents-close");

        QVERIFY(closing.goOn());
        const QStringList left = arrival == Arrival::Reloaded ? QStringList{"a.docx"} : QStringList{"a.docx", "b.docx"};
        E2E_COMPARE(run.tabs(), left);
        E2E_VERIFY(run.currentTab() == name && showsItsDocument(run, words));
        test::SuiteRun::type("typed ");
        QVERIFY(run.awaitEditing("typed " + words));
        for (const QString &tab : run.tabs())
            QCOMPARE(run.find("ZDrovTab", tab).is("subPageDirty"), tab == name);
    }
};

DROV_GUI_TEST_MAIN(TestFailedTabs)
#include "tst_failedtabs.moc"
