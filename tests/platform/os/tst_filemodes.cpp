/*
 * Follows the permissions of files and folders, and the umask of started programs, once
 * os::keepCreatedFilesPrivate has run. The setup first creates files under an ordinary user's
 * umask and makes that call last, so the tests can compare what was there before with what is
 * created after. The process's umask, the suite's folders and the two temporary folders are shared
 * by all tests, which therefore depend on the setup. A small script in place of the desktop's
 * opener reports the umask that a started program receives.
 */
#include "os/childprocess.h"
#include "os/filemodes.h"
#include "os/opener.h"
#include "os/paths.h"
#include "os/process.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

namespace {

// The value 022: a new file asked for with 0666 gets 0644, and a folder asked for with 0777 gets
// 0755.
constexpr mode_t UsersUmask = S_IWGRP | S_IWOTH;

mode_t modeOf(const QString &path)
{
    // Uses lstat, so a link is not followed to its target. The mask drops the file type and leaves
    // the permission bits. A missing path gives 0, which none of the expected modes equals.
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & ACCESSPERMS : 0;
}

QString earlierFolder()
{
    // Two levels below the data folder, so that closing the top folder alone would not pass.
    return os::dataDir() + "/earlier/inner";
}

// A file outside the suite's folders that a link inside them names.
QString linkedFile(const QTemporaryDir &home)
{
    return home.filePath("linked.txt");
}

QString linkedFolder(const QTemporaryDir &home)
{
    return home.filePath("linked");
}

// Stands in for the desktop's opener and for any other program: writes its umask beside itself and makes a file there.
constexpr char UmaskReport[] = "#!/bin/sh\ncd \"$(dirname \"$0\")\" && umask > umask.tmp && mv umask.tmp umask.txt\n";

// The ways to start a program, one for each row of the umask test.
enum Launcher { Started, Detached, OpenedFile, OpenedLink, QtProcess, DesktopLink, DesktopFile };

} // namespace

// A program of the suite started under the user's umask.
class TestFileModes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Where the programs that the test starts are found, first in PATH. The toolkit remembers the opener's place.
    QTemporaryDir m_bin;

private slots:
    void initTestCase()
    {
        ::umask(UsersUmask);
        // As an earlier version left them.
        QVERIFY(QDir().mkpath(earlierFolder()));
        test::writeFile(earlierFolder() + "/state.json", "{}");
        test::writeFile(linkedFile(m_home), "theirs");
        QVERIFY(QFile::link(linkedFile(m_home), earlierFolder() + "/link"));
        QCOMPARE(modeOf(os::dataDir()), mode_t(0755));
        // A top folder that is a link, to a folder of the user's that is open to others.
        QVERIFY(QDir().mkpath(linkedFolder(m_home)));
        test::writeFile(linkedFolder(m_home) + "/notes.txt", "theirs");
        QVERIFY(QDir().mkpath(QFileInfo(os::configDir()).path()));
        // The parent is made but not the folder itself, since a link cannot be made where
        // something already is.
        QVERIFY(QFile::link(linkedFolder(m_home), os::configDir()));
        test::writeFile(m_bin.filePath("xdg-open"), UmaskReport);
        // The script must be executable to be started. This follows the writing because the
        // owner's write permission goes with it.
        QVERIFY(QFile::setPermissions(m_bin.filePath("xdg-open"), QFile::ReadOwner | QFile::ExeOwner));
        // In front, so that this xdg-open is found before one that the system has.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + qgetenv("PATH"));
        qunsetenv("ARDOOFFICE_OPENER");
        // Last, because whatever is created from here on is private: made after this call, the
        // files above would not have the open modes that the tests start from.
        os::keepCreatedFilesPrivate();
    }

    void whatAnEarlierVersionLeftOpenIsClosed()
    {
        // The folder at each level is closed to 0700 and the file in it to 0600, while what the
        // two links lead to keeps 0644 and 0755.
        for (const QString &folder : {os::dataDir(), os::dataDir() + "/earlier", earlierFolder()})
            QCOMPARE(modeOf(folder), mode_t(S_IRWXU));
        QCOMPARE(modeOf(earlierFolder() + "/state.json"), mode_t(S_IRUSR | S_IWUSR));
        QCOMPARE(modeOf(linkedFile(m_home)), mode_t(0644));
        QCOMPARE(modeOf(linkedFolder(m_home)), mode_t(0755));
        QCOMPARE(modeOf(linkedFolder(m_home) + "/notes.txt"), mode_t(0644));
    }

    void whatTheProgramCreatesIsPrivate()
    {
        // The remembered umask is still 022, although new files now come out as 0600 and folders
        // as 0700.
        QCOMPARE(os::userUmask(), quint32(UsersUmask));
        const QString path = m_home.filePath("created");
        test::writeFile(path, "state");
        QVERIFY(QDir().mkdir(m_home.filePath("folder")));
        QCOMPARE(modeOf(path), mode_t(S_IRUSR | S_IWUSR));
        QCOMPARE(modeOf(m_home.filePath("folder")), mode_t(S_IRWXU));
    }

    void aFileThatTheUserPlacesHasTheUsersMode_data()
    {
        QTest::addColumn<bool>("inSuiteFolder");
        // A mode of 0 stands for no file there beforehand.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("new") << false << 0 << 0644;
        // 0640 differs from the 0644 of a new file, so the row shows that the replaced file's mode
        // is kept rather than worked out from the umask.
        QTest::newRow("replacing one") << false << 0640 << 0640;
        QTest::newRow("in the suite's folder") << true << 0 << 0600;
    }

    void aFileThatTheUserPlacesHasTheUsersMode()
    {
        QFETCH(bool, inSuiteFolder);
        QFETCH(int, before);
        QFETCH(int, after);
        const QString folder = inSuiteFolder ? os::cacheDir() : m_home.path();
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/" + QTest::currentDataTag() + ".docx";
        if (before) {
            test::writeFile(path, "old");
            // Set explicitly, since the file has just been created as 0600; chmod does not apply
            // the umask.
            QCOMPARE(::chmod(QFile::encodeName(path), mode_t(before)), 0);
        }
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Between open and commit: the new contents are still in a temporary file, and the path
        // still names the old one with the mode to keep. The commit then renames the temporary
        // file into place with the mode it has.
        os::giveUserMode(file, path);
        file.write("new");
        QVERIFY(file.commit());
        QCOMPARE(modeOf(path), mode_t(after));
    }

    void aFolderOfTheUsersHasTheUsersMode()
    {
        // One call makes both levels, and each must get the user's mode; inside the data folder
        // the same call leaves the new folder private.
        QVERIFY(os::makeUserPath(m_home.filePath("placed/below")));
        QCOMPARE(modeOf(m_home.filePath("placed")), mode_t(0755));
        QCOMPARE(modeOf(m_home.filePath("placed/below")), mode_t(0755));
        QVERIFY(os::makeUserPath(os::dataDir() + "/made/below"));
        QCOMPARE(modeOf(os::dataDir() + "/made"), mode_t(S_IRWXU));
    }

    // The suite's programs remember it as the user's, and the programs that they start, however they start them,
    // create their files with it.
    void aStartedProgramHasTheUsersUmask_data()
    {
        // The enum is not declared as a metatype, so the column holds an int that the test casts
        // back.
        QTest::addColumn<int>("launcher");
        QTest::newRow("started") << int(Started);
        QTest::newRow("detached") << int(Detached);
        QTest::newRow("file opened") << int(OpenedFile);
        QTest::newRow("link opened") << int(OpenedLink);
        QTest::newRow("through QProcess") << int(QtProcess);
        QTest::newRow("link opened by the toolkit") << int(DesktopLink);
        QTest::newRow("file opened by the toolkit") << int(DesktopFile);
    }

    void aStartedProgramHasTheUsersUmask()
    {
        QFETCH(int, launcher);
        const QString report = m_bin.filePath("xdg-open");
        const QString written = m_bin.filePath("umask.txt");
        // A report left by the row before would end the wait at once and pass for this one's.
        QFile::remove(written);
        const QString document = m_home.filePath("opened.txt");
        test::writeFile(document, "");

        // Declared ahead of the switch, as C++ does not let a later case label jump past its
        // initialization.
        os::ChildProcess process;
        switch (Launcher(launcher)) {
        case Started:
            QVERIFY(os::Process::start(report));
            break;
        case Detached:
            QVERIFY(os::startDetached(report));
            break;
        case OpenedFile:
            // Here and in the other cases that open something, the script's path is not given; it
            // is found as xdg-open through PATH.
            QVERIFY(os::openFile(document));
            break;
        case OpenedLink:
            QVERIFY(os::openLink("https://example.org/page"));
            break;
        case QtProcess:
            process.start(report, QStringList());
            QVERIFY(process.waitForFinished());
            break;
        case DesktopLink:
            QVERIFY(QDesktopServices::openUrl(QUrl("mailto:someone@example.org")));
            break;
        case DesktopFile:
            QVERIFY(QDesktopServices::openUrl(QUrl::fromLocalFile(document)));
            break;
        }
        // Most launchers return before the script is done. It renames its finished report into
        // place, so once the file exists it is complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(written), test::Patience);
        // The shell prints the umask with four digits. The mode of the report confirms it from the
        // other side: 0666 without 022 is 0644, and the rename leaves that as it is.
        QCOMPARE(test::readFile(written).trimmed(), "0022");
        QCOMPARE(modeOf(written), mode_t(0644));
    }
};

// The toolkit hands links to the desktop only where it has a display.
DROV_APP_TEST_MAIN(TestFileModes, QGuiApplication)
#include "tst_filemodes.moc"
