#include "os/programs.h"
#include "servedcloud.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/draggingrun.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

// A local file that the user has moved to the cloud leaves the disk for the trash, but not while a tab of any window
// shows it.

namespace {

// Long enough for a notice that is acted on at once to have been acted on.
constexpr int SettleMs = 1500;

using test::OwnProcess;

/// The tab titles of each main window, as "a.txt b.txt".
QStringList tabsByWindow(const test::SuiteRun &run)
{
    QMap<quint32, QStringList> windows;
    for (const test::Seen &tab : run.findAll("ZDrovTab"))
        windows[tab.window()] << tab.text;
    QStringList rows;
    for (const QStringList &tabs : windows)
        rows << tabs.join(' ');
    rows.sort();
    return rows;
}

} // namespace

class TestCloudMove : public QObject
{
    Q_OBJECT

private slots:
    void aMovedFileWaitsForItsTab_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }

    // Window 2 shows the file and window 1 only its start page: neither may let it go before the tab closes.
    void aMovedFileWaitsForItsTab()
    {
        QFETCH(bool, readOnly);
        test::DraggingRun run;
        test::askForForcedLogin();
        const OwnProcess service = test::serveWithAlice(run);
        QVERIFY(service);
        const QString path = run.path("a.txt");
        test::writeFile(path, "moved words");
        if (readOnly)
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QFile::Permissions before = QFileInfo(path).permissions();

        QProcess &shell = run.launch();
        test::signInWithLoginForm(run);
        QVERIFY(run.await("ZStartPage") && run.makeRoom());
        // A window lets a tab go only while it keeps another document: b.docx stays behind and then closes.
        test::writeFile(run.path("b.docx"), "other words");
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("other words"));
        QCOMPARE(run.awaitExit(run.launch({"a.txt"})), 0);
        // Both the writer and the spreadsheet take text: the shell asks which.
        QVERIFY(run.click("QLabel", "ARDO Writer") && run.click("openBtn"));
        QVERIFY(run.shows("a.txt", "moved words"));
        QVERIFY(run.tearOff("a.txt") && run.awaitEditing("moved words"));
        E2E_COMPARE(run.findAll("ZDrovMainWindow").size(), 2);
        QVERIFY(run.shows("b.docx", "other words"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!run.find("ZDrovTab", "b.docx"));
        const QString startTitle = run.findAll("ZDrovTab").value(0).text;
        E2E_COMPARE(tabsByWindow(run), (QStringList{startTitle, startTitle + " a.txt"}));

        QVERIFY(test::runCloudService({"put", path, "--move"}));
        QTest::qWait(SettleMs);
        QVERIFY(QFileInfo::exists(path));

        const QString trashed =
            QDir(run.environment().value("XDG_DATA_HOME")).filePath("Trash/files/" + QFileInfo(path).fileName());
        QVERIFY(!QFileInfo::exists(trashed));
        QVERIFY(run.click("ZDrovTab", "a.txt"));
        test::pressKeys("ctrl+w");
        E2E_VERIFY(!run.find("ZDrovTab", "a.txt"));
        E2E_VERIFY(!QFileInfo::exists(path));
        E2E_VERIFY(QFileInfo::exists(trashed));
        QCOMPARE(test::readFile(trashed), QByteArray("moved words"));
        // The trash may give the owner the right to write; what could be read stays readable.
        const QFile::Permissions readBits = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        QCOMPARE(QFileInfo(trashed).permissions() & readBits, before & readBits);

        QVERIFY(run.click("ZDrovCloseButton"));
        E2E_COMPARE(run.findAll("ZDrovMainWindow").size(), 1);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestCloudMove)
#include "tst_cloudmove.moc"
