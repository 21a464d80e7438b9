#include "dozovov/theme/zfonthelper.h"
#include "support/damage.h"
#include "support/desktop.h"
#include "support/files.h"
#include "support/shell/look.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/zbackupcenterhelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextLayout>

#include <sys/stat.h>

// Where the user meets the words about a file that was set aside as damaged: in the document's own window for the
// document program's list of backups, and in the shell's notice, which goes once it has been read.

namespace {

using test::Damage;
using test::damaged;
using test::setAside;

QString setAsideWords(const QString &what, const QString &keptAs)
{
    return QString("%1 could not be read. It is kept as %2, and what it held is not used until it is mended.")
        .arg(what, keptAs);
}

} // namespace

class TestSetAsideNotices : public QObject
{
    Q_OBJECT

private slots:
    // The document program sets a list of backups that was damaged while it ran aside as it records the next backup.
    // The window of the document being typed in, and of any other document of the program, names the copy, the backup
    // is on a new list, and the notice goes when the user closes it.
    void theDocumentsWindowNamesTheCopyOfADamagedListOfBackups_data() { test::damageRows(); }
    void theDocumentsWindowNamesTheCopyOfADamagedListOfBackups()
    {
        QFETCH(Damage, damage);
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        const QString path = ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini";
        const QByteArray sound = "<?xml version=\"1.0\"?>\n<recover>\n <files>\n  <file id=\"~/gone.docx\" "
                                 "backup=\"~/gone.0123456789abcdef0123456789abcdef.20261230143612.docx\"/>\n"
                                 " </files>\n</recover>\n";
        const QByteArray bytes = damaged(sound, damage, "[{\"id\": \"~/gone.docx\"}]");

        QVERIFY(run.start({"a.docx"}));
        QVERIFY(run.awaitEditing("first words"));
        test::writeFile(path, bytes);
        test::pressKeys("ctrl+End");
        test::SuiteRun::type(" more");
        QVERIFY(run.awaitEditing("first words more"));

        E2E_COMPARE(setAside(path).size(), 1);
        const QString keptAs = setAside(path).first();
        QCOMPARE(test::readFile(keptAs), bytes);
        const QString told = QString("The list of your documents' backups could not be read. It is kept as %1, and "
                                     "the backups that can still be found are listed anew.")
                                 .arg(keptAs);
        const test::Seen notice = run.await("QLabel", told);
        QVERIFY2(notice, qPrintable(run.describeScreen()));
        QVERIFY(run.processes("--app=ardo").contains(notice.pid));
        E2E_VERIFY(test::readFile(path).contains("a.docx"));

        // A document that the program opens afterwards shows the notice too, until it is closed in either.
        test::writeFile(run.path("b.docx"), "second words");
        QCOMPARE(run.awaitExit(run.launch({"b.docx"})), 0);
        QVERIFY(run.awaitEditing("second words"));
        const test::Seen again = run.await("QLabel", told);
        QVERIFY2(again, qPrintable(run.describeScreen()));
        QCOMPARE(again.pid, notice.pid);

        QVERIFY(run.click("closeFileNotice"));
        E2E_VERIFY(!run.find("QLabel", told));
        QVERIFY(run.click("ZDrovTab", "a.docx"));
        QVERIFY(run.awaitEditing("first words more"));
        QVERIFY(!run.find("QLabel", told));
        QCOMPARE(setAside(path), QStringList{keptAs});
    }

    // A list of backups that the program cannot read at all stays as it is, and the document's window says so: the
    // backup of what is typed is not recorded over it.
    void theDocumentsWindowSaysThatItsListOfBackupsCannotBeRead()
    {
        test::SuiteRun run;
        test::writeFile(run.path("a.docx"), "first words");
        const QString path = ZBackupCenterHelper::defaultBackupPath() + "/rcvr_ardo.ini";
        QVERIFY(QDir().mkpath(path + "/left"));

        QVERIFY(run.start({"a.docx"}));
        QVERIFY(run.awaitEditing("first words"));
        test::pressKeys("ctrl+End");
        test::SuiteRun::type(" more");
        QVERIFY(run.awaitEditing("first words more"));

        const QString told = QString("The list of your documents' backups %1 cannot be read (a folder is in its "
                                     "place). It is left as it is, and what it holds is not used until it can be read.")
                                 .arg(path);
        const test::Seen notice = run.await("QLabel", told);
        QVERIFY2(notice, qPrintable(run.describeScreen()));
        QVERIFY(run.processes("--app=ardo").contains(notice.pid));
        QVERIFY(QFileInfo(path + "/left").isDir());
        QVERIFY(setAside(path).isEmpty());
    }

    // A notice that names a set-aside file stays long enough to read and then goes by itself, also when it comes up
    // under a pointer that rests there: the second start puts it where the first did, and the pointer waits there.
    void theShellsNoticeOfASetAsideFileGoesAfterItsTime()
    {
        test::SuiteRun run;
        const QString path = zrt::dirs::officeData() + "/recentfiles.json";
        test::writeFile(path, "[1, 2, 3]");
        QProcess *shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(setAside(path).size(), 1);
        const test::Seen first = run.await("QLabel", setAsideWords("The list of recent files", setAside(path).first()));
        QVERIFY2(first, qPrintable(run.describeScreen()));
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(test::SuiteRun::awaitExit(*shell), 0);

        for (const QString &kept : setAside(path))
            QFile::remove(kept);
        test::writeFile(path, "{\"files\": 3}");
        test::movePointer(first.rect.center());
        QVERIFY(run.start());
        E2E_COMPARE(setAside(path).size(), 1);
        const QString told = setAsideWords("The list of recent files", setAside(path).first());
        const test::Seen toast = run.await("QLabel", told);
        QVERIFY2(toast, qPrintable(run.describeScreen()));
        QVERIFY(toast.rect.contains(first.rect.center()));
        QElapsedTimer shown;
        shown.start();
        QTRY_VERIFY_WITH_TIMEOUT(!run.find("QLabel", told), 30'000);
        QVERIFY2(shown.elapsed() > 5'000, "It went before it could be read.");
    }

    void theShellsNoticeOfASetAsideFileClosesWithItsButton()
    {
        test::SuiteRun run;
        const QString path = zrt::dirs::officeData() + "/recentfiles.json";
        test::writeFile(path, "\x01\x02 no list");
        QVERIFY(run.start());
        E2E_COMPARE(setAside(path).size(), 1);
        const QString told = setAsideWords("The list of recent files", setAside(path).first());
        QVERIFY2(run.await("QLabel", told), qPrintable(run.describeScreen()));
        QVERIFY(run.click("ZLiteCloseButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!run.find("QLabel", told), 3'000);
    }

    void aFileThatCanBeNeitherReadNorWrittenIsNamedOnceBelowTheCards_data() { test::addLooks(); }

    // A pipe in the place of the settings, which the shell can neither read nor write, is named once for both, beside
    // the words of another file that cannot be read, each file's apart. The notice keeps clear of the start page's
    // cards, and a long path breaks only between the names of its folders.
    void aFileThatCanBeNeitherReadNorWrittenIsNamedOnceBelowTheCards()
    {
        test::SuiteRun run;
        const test::Look look = test::applyLook(run);
        const QString config = run.path("../the suite's settings/kept-in-a-folder-whose-name-runs-on-for-a-while");
        run.environment().insert("XDG_CONFIG_HOME", config);
        const QString settings = config + "/ardooffice/registry.json";
        const QString switches = config + "/ardooffice/switches.json";
        QVERIFY(QDir().mkpath(config + "/ardooffice"));
        for (const QString &path : {settings, switches})
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(run.start(look.arguments()) && run.await("ZStartPage"));

        const QString both = QString("Your settings file %1 cannot be read or written (a pipe is in its place). It is "
                                     "left as it is: what it holds is not used, and what you change in it is kept "
                                     "only until the program ends, unless it can be read and written before then.")
                                 .arg(settings);
        const QString unreadable = QString("Your switches file %1 cannot be read (a pipe is in its place). It is left "
                                           "as it is, and what it holds is not used until it can be read.")
                                       .arg(switches);
        test::Seen notice;
        E2E_VERIFY((notice = run.find("QLabel", both + "\n\n" + unreadable))
                   || (notice = run.find("QLabel", unreadable + "\n\n" + both)));
        QCOMPARE(run.find("QLabel", notice.text).text.count(settings), 1);
        run.savePicture(look.pictureName("finish/unusable-settings-notice"));

        const test::Seen cards = run.find("ZDocumentCards");
        QVERIFY(cards && !cards.rect.intersects(notice.rect));
        // Laid out as the notice lays it out, a path breaks only where a folder's name ends, or at a space.
        QFont font(ZFontHelper::uiFontFamily());
        font.setPixelSize(13);
        QTextLayout layout(notice.text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<int> breaks;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qreal(notice.rect.width()) / look.scale);
            breaks << line.textStart();
        }
        layout.endLayout();
        for (const QString &path : {settings, switches}) {
            const int start = notice.text.indexOf(path);
            for (const int at : breaks) {
                if (at > start && at < start + path.size())
                    QVERIFY2(notice.text[at - 1] == '/' || notice.text[at - 1] == ' ',
                             qPrintable(notice.text.mid(start, at - start) + " | " + notice.text.mid(at, 20)));
            }
        }
    }
};

DROV_GUI_TEST_MAIN(TestSetAsideNotices)
#include "tst_setasidenotices.moc"
