#include "crashedshell.h"
#include "support/damage.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

// The list of the documents whose unsaved changes wait in backups, as a crash, another hand or another program leaves
// it: a damaged one is set aside and named as the shell starts, and the documents that it lost come back with their
// changes; one that is no file or cannot be read holds up no start, is named and stays as it is.

namespace {

using test::Damage;
using test::setAside;

QString listPath()
{
    return ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini";
}

/// Whether one of the processes \a pids shows \a text, waiting until it does.
bool awaitShownBy(const test::SuiteRun &run, const QString &text, const std::function<QList<qint64>()> &pids)
{
    return QTest::qWaitFor(
        [&] {
            const QList<qint64> showing = pids();
            const QList<test::Seen> labels = run.findAll("QLabel");
            return std::any_of(labels.begin(), labels.end(), [&](const test::Seen &label) {
                return label.text == text && showing.contains(label.pid);
            });
        },
        test::Patience);
}

} // namespace

class TestDamagedBackupList : public QObject
{
    Q_OBJECT

private slots:
    // A crash leaves a document with unsaved changes and a new document, each with its backup; then the list is
    // damaged. The next start sets it aside whole and says so, and both tabs come back with their changes and their
    // marks.
    void theUnsavedTextComesBackAfterTheListIsDamaged_data() { test::damageRows(); }
    void theUnsavedTextComesBackAfterTheListIsDamaged()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "saved words");
        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("saved words"));
        test::pressKeys("ctrl+End");
        run.type(" unsaved");
        QVERIFY(run.awaitEditing("saved words unsaved"));
        test::pressKeys("ctrl+n");
        QVERIFY(run.await("ZNewDocsPage") && run.click("new-ardo") && run.awaitEditing(""));
        run.type("letter");
        QVERIFY(run.awaitEditing("letter"));
        E2E_VERIFY(test::readFile(listPath()).contains("a.docx") && test::readFile(listPath()).contains("Document1"));
        QVERIFY(run.click("ZDrovTab", "a.docx") && run.awaitEditing("saved words unsaved"));

        QVERIFY(test::killShell(run, shell));
        const QByteArray bytes = test::damaged(test::readFile(listPath()), damage, "[{\"id\": \"~/a.docx\"}]");
        test::writeFile(listPath(), bytes);
        shell = run.start();
        QVERIFY(shell);

        E2E_COMPARE(setAside(listPath()).size(), 1);
        const QString keptAs = setAside(listPath()).first();
        QCOMPARE(test::readFile(keptAs), bytes);
        const QString told = QString("The list of your documents' backups could not be read. It is kept as %1, and "
                                     "the backups that can still be found are listed anew.")
                                 .arg(keptAs);
        QVERIFY2(awaitShownBy(run, told, [shell] { return QList<qint64>{shell->processId()}; }),
                 qPrintable(run.describeScreen()));
        // The log names it too, with where it went.
        const QStringList logged = test::shellLines(run, "keeping it as " + keptAs);
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains("The list of your documents' backups " + listPath() + " is damaged ("),
                 qPrintable(logged.first()));
        QVERIFY2(run.awaitEditing("saved words unsaved"), qPrintable(run.describeScreen()));
        QVERIFY(run.find("ZDrovTab", "a.docx").is("subPageDirty"));
        QVERIFY(run.find("ZDrovTab", "Document1").is("subPageDirty"));
        run.savePicture(QString("damaged-backup-list/%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QCOMPARE(test::readFile(run.path("a.docx")), "saved words");
        QVERIFY(run.click("ZDrovTab", "Document1") && run.awaitEditing("letter"));
        const QByteArray list = test::readFile(listPath());
        QVERIFY(list.contains("a.docx") && list.contains("Document1"));
    }

    // Whatever stands in the list's place, the shell starts in its usual time and names it in its window, and neither
    // it nor the document program puts anything in its place.
    void aListThatCannotBeReadHoldsUpNothing_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("why");
        QTest::newRow("pipe") << "pipe"
                              << "a pipe is in its place";
        QTest::newRow("link to nowhere") << "link"
                                         << "it is a link to /nowhere/rcvr_ardo.ini, which is not there";
        QTest::newRow("folder") << "folder"
                                << "a folder is in its place";
        QTest::newRow("mode 000") << "mode"
                                  << "Permission denied";
    }
    void aListThatCannotBeReadHoldsUpNothing()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, why);
        if (obstacle == "mode" && !test::programsAreHeldToModes())
            QSKIP("the programs run as root, whom no mode closes a file to");
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "saved words");
        const QString path = listPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (obstacle == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (obstacle == "link")
            QVERIFY(QFile::link("/nowhere/rcvr_ardo.ini", path));
        else if (obstacle == "folder")
            QVERIFY(QDir().mkpath(path + "/held"));
        else {
            test::writeFile(path, "<recover><files/></recover>");
            QVERIFY(QFile::setPermissions(path, {}));
        }
        const auto typeOf = [&path] {
            struct stat info;
            return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
        };
        const auto before = typeOf();

        QProcess *shell = run.start({"a.docx"});
        QVERIFY(shell && run.awaitEditing("saved words"));
        const QString told = QString("The list of your documents' backups %1 cannot be read (%2). It is left as it is, "
                                     "and what it holds is not used until it can be read.")
                                 .arg(path, why);
        const auto theShell = [shell] { return QList<qint64>{shell->processId()}; };
        QVERIFY2(awaitShownBy(run, told, theShell), qPrintable(run.describeScreen()));
        if (obstacle == "pipe")
            run.savePicture("damaged-backup-list/pipe");

        // A backup of what is typed is not recorded over it either.
        test::pressKeys("ctrl+End");
        run.type(" more");
        QVERIFY(run.awaitEditing("saved words more"));
        const auto theDocuments = [&run] { return run.processes("--app=ardo"); };
        QVERIFY2(awaitShownBy(run, told, theDocuments), qPrintable(run.describeScreen()));
        QCOMPARE(typeOf(), before);
        if (obstacle == "link")
            QCOMPARE(QFile::symLinkTarget(path), QStringLiteral("/nowhere/rcvr_ardo.ini"));
        QVERIFY(setAside(path).isEmpty());
    }
};

int main(int argc, char **argv)
{
    test::holdProgramsToModes();
    const test::Sandbox sandbox;
    const test::VirtualScreen screen;
    return test::run<TestDamagedBackupList, QApplication>(argc, argv);
}
#include "tst_damagedbackuplist.moc"
