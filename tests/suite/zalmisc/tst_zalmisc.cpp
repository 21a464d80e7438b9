/*
 * Starts the zalmisc program as a separate process, once or more per test, and judges it by its
 * exit code and by the files it leaves. The tests pass settings to it through their own
 * environment and umask, which a child process inherits when it starts. Entries are looked for
 * below the user's data and desktop folders, so a test that changes those places puts them back
 * before its checks. main() finds out first whether mounts are possible, then sets up the sandbox,
 * and the tests run while that sandbox exists.
 */
#include "support/files.h"
#include "support/inplace.h"
#include "support/mounts.h"
#include "support/testmain.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// Set once in main(), before any test runs; the test that needs a small disk skips itself when
// this is false.
bool mayMount = false;

QString program()
{
    return QCoreApplication::applicationDirPath() + "/zalmisc";
}

// Gives the program's own exit code, or -1 when it did not start, crashed or took longer than 20
// seconds. A test that compares with 1 therefore tells a refusal from a crash, which a mere "not
// 0" does not.
int run(const QStringList &arguments)
{
    QProcess process;
    process.start(program(), arguments);
    if (!process.waitForFinished(20000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Uses lstat, so a link is judged itself and not its target. ACCESSPERMS keeps the nine permission
// bits, and -1 for a path that cannot be examined equals no expected mode.
int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & ACCESSPERMS) : -1;
}

QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
}

} // namespace

class ZalmiscTest : public QObject
{
    Q_OBJECT

private slots:
    void writesValidEntries()
    {
        // What a singleton page's shortcut passes: the launcher's arguments, quoted part included.
        const QString launch = "/drovane /ardo /showMinimized /openapppage=\"/pagetype=pageX $HOME\\ %u `a` \"";
        // The name holds a line break and the identity a slash and a quote, none of which may
        // reach the entry: the checks expect "Cloud files" and "pageX". The launcher's arguments
        // travel as base64.
        const QStringList arguments{"-createpagefastlink", "3",        "/tmp/icon.ico",
                                    "Cloud\nfiles",        "page/X\"", launch.toUtf8().toBase64()};
        qputenv("XDG_DESKTOP_DIR", QDir::home().filePath("Desk").toLocal8Bit());
        QCOMPARE(run(arguments), 0);

        const QString name = "Tolvane.Rizoze.pageX.desktop";
        const QString inMenu = applicationsFolder() + "/" + name;
        const QByteArray text = test::readFile(inMenu);
        QVERIFY2(text.contains("\nName=Cloud files\n"), text);
        QVERIFY2(text.contains("\nStartupWMClass=Tolvane.Rizoze.pageX\n"), text);
        // Two layers of escaping show here. Quoting an argument turns $ into \$, and writing it as
        // a string value of the entry doubles the backslash, giving \\$. A lone backslash thus
        // ends as four, and %u becomes %%u so that it is not taken for a field code.
        QVERIFY2(text.contains("\"/openapppage=/pagetype=pageX \\\\$HOME\\\\\\\\ %%u \\\\`a\\\\` \""), text);

        const QString desktopFile = QDir::home().filePath("Desk/" + name);
        // Either folder is accepted, Desk from the variable or the usual Desktop; the entry must
        // be in one of them.
        const QString onDesktop =
            QFileInfo::exists(desktopFile) ? desktopFile : QDir::home().filePath("Desktop/" + name);
        QCOMPARE(test::readFile(onDesktop), text);
        QVERIFY(QFileInfo(onDesktop).isExecutable());

        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        // The skip comes after the checks above, so these count even where the validator is
        // missing.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        for (const QString &entry : {inMenu, onDesktop}) {
            QProcess check;
            check.start(validator, {entry});
            QVERIFY(check.waitForFinished(20000));
            QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput() + check.readAllStandardError());
        }
    }

    // An entry is the suite's own: a link in its place in the menu's folder, to a file of the user's, is not written
    // through, nor is a pipe there replaced. The shortcut is not made, and both stay.
    void whatIsInAnEntrysPlaceStays_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::newRow("a link to a file of the user's") << test::InPlace::LinkToUsersFile;
        QTest::newRow("a pipe") << test::InPlace::Pipe;
    }

    void whatIsInAnEntrysPlaceStays()
    {
        QFETCH(test::InPlace, inPlace);
        const QTemporaryDir home;
        const test::UsersThings users(home.path());
        const QString inMenu = applicationsFolder() + "/Tolvane.Rizoze.pageY.desktop";
        // Frees the path, so that an entry left there does not get in the way of the link or the
        // pipe.
        QFile::remove(inMenu);
        QVERIFY(test::putInPlace(inMenu, inPlace, users));
        // A failing check returns from the function at once; the guard removes the link or the
        // pipe then too. Removing a link leaves its target alone.
        const auto removed = qScopeGuard([&inMenu] { QFile::remove(inMenu); });
        const QStringList arguments{
            "-createpagefastlink", "2", "/tmp/icon.ico", "Y", "page/Y", QByteArray("/drovane /ardo").toBase64()};
        QVERIFY(run(arguments) != 0);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        // A regular file written in the place would fail both halves: it is no link, and isFile()
        // is true for it. The pipe passes by the second half, since it exists without being a
        // regular file.
        QVERIFY(QFileInfo(inMenu).isSymLink() || (QFileInfo(inMenu).exists() && !QFileInfo(inMenu).isFile()));
    }

    // An entry that does not fit on the disk is not made, and the one that was there stays whole: it had been emptied,
    // and the shortcut said to be made.
    void anEntryThatDoesNotFitLeavesTheOldOne()
    {
        if (!mayMount)
            QSKIP("This system lets the test make no mount namespace");
        // The folder has to exist before a disk can be mounted on it.
        QVERIFY(QDir().mkpath(applicationsFolder()));
        const auto disk = test::Mount::smallDisk(applicationsFolder(), 256);
        QVERIFY(disk);
        const QString inMenu = applicationsFolder() + "/Tolvane.Rizoze.pageZ.desktop";
        const QByteArray old = "[Desktop Entry]\nType=Application\nName=Z\nExec=ardo\n";
        test::writeFile(inMenu, old);
        QVERIFY(disk->fill());
        const QStringList arguments{
            "-createpagefastlink", "2", "/tmp/icon.ico", "Z", "page/Z", QByteArray("/drovane /ardo").toBase64()};
        QCOMPARE(run(arguments), 1);
        QCOMPARE(test::readFile(inMenu), old);

        // The same request succeeds once there is room, which shows that the full disk was the
        // reason for the refusal.
        disk->makeRoom();
        QCOMPARE(run(arguments), 0);
        QVERIFY(test::readFile(inMenu).contains("\nName=Z\n"));
        // The old text has the line Name=Z as well, so only this comparison proves that the entry
        // was written anew.
        QVERIFY(test::readFile(inMenu) != old);
    }

    // The entries and the folders made for them are the user's, read by the desktop: they get the user's umask, not
    // the one that keeps the suite's own files private.
    void entriesHaveTheUsersMode_data()
    {
        QTest::addColumn<int>("userUmask");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("menuMode");
        QTest::addColumn<int>("desktopMode");
        // Folders and the desktop's entry start from 0777 and the menu's entry from 0666, less the
        // umask: with 022 that gives 0755 and 0644. The desktop's entry is the executable one.
        QTest::newRow("022") << 022 << 0755 << 0644 << 0755;
        QTest::newRow("002") << 002 << 0775 << 0664 << 0775;
        QTest::newRow("077") << 077 << 0700 << 0600 << 0700;
    }

    void entriesHaveTheUsersMode()
    {
        QFETCH(int, userUmask);
        QFETCH(int, folderMode);
        QFETCH(int, menuMode);
        QFETCH(int, desktopMode);
        // Each row has a place of its own, named after its umask, because a folder that already
        // exists would keep the mode it was made with.
        const QString place = QDir::home().filePath(QTest::currentDataTag());
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QByteArray desktopDir = qgetenv("XDG_DESKTOP_DIR");
        qputenv("XDG_DATA_HOME", QFile::encodeName(place + "/data"));
        qputenv("XDG_DESKTOP_DIR", QFile::encodeName(place + "/Desk"));
        const mode_t before = ::umask(mode_t(userUmask));
        const int exitCode =
            run({"-createpagefastlink", "3", "i", "Name", "page.Y", QByteArray("/drovane /ardo").toBase64()});
        ::umask(before);
        // All is put back before the first check, since a failing one returns and would leave the
        // umask and the folders changed for the tests that follow.
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_DESKTOP_DIR", desktopDir);
        QCOMPARE(exitCode, 0);

        const QString menuFolder = place + "/data/applications";
        const QString desktopFolder =
            QFileInfo::exists(place + "/Desk") ? place + "/Desk" : QDir::home().filePath("Desktop");
        QCOMPARE(modeOf(place + "/data"), folderMode);
        QCOMPARE(modeOf(menuFolder), folderMode);
        QCOMPARE(modeOf(menuFolder + "/Tolvane.Rizoze.page.Y.desktop"), menuMode);
        QCOMPARE(modeOf(desktopFolder + "/Tolvane.Rizoze.page.Y.desktop"), desktopMode);
    }

    // An updatable installation keeps the version in use, one that a program still runs from and an install in
    // progress.
    void clearsOldVersions()
    {
        const QDir root(QDir::home().filePath("root"));
        for (const char *version : {"12.1.0.1", "12.1.0.2", "12.1.0.3", ".12.1.0.4.partial"})
            QVERIFY(root.mkpath(QString("versions/%1/bin").arg(version)));
        QVERIFY(root.mkpath("versions/12.1.0.2/lib/ardooffice"));
        // The link's target is relative, so it is resolved from the folder that holds the link.
        QVERIFY(QFile::link("versions/12.1.0.2", root.filePath("current")));
        // Where the installation ships it: its install folder, below the prefix.
        const QString inUse = root.filePath("versions/12.1.0.2/lib/ardooffice/zalmisc");
        QVERIFY(QFile::copy(program(), inUse));
        const QString busy = root.filePath("versions/12.1.0.3/bin/sleep");
        QVERIFY(QFile::copy("/bin/sleep", busy));
        QProcess sleeper;
        sleeper.start(busy, {"60"});
        QVERIFY(sleeper.waitForStarted());

        QProcess clearing;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The copy finds the installation's libraries where the build put them.
        environment.insert("LD_LIBRARY_PATH", QCoreApplication::applicationDirPath());
        clearing.setProcessEnvironment(environment);
        clearing.start(inUse, {"-clearOldVersions"});
        QVERIFY(clearing.waitForFinished(20000));
        sleeper.kill();
        sleeper.waitForFinished();
        QCOMPARE(clearing.exitCode(), 0);
        QCOMPARE(QDir(root.filePath("versions")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{".12.1.0.4.partial", "12.1.0.2", "12.1.0.3"}));
        QVERIFY(QFileInfo(root.filePath("current")).isSymLink());
    }

    void refusesOtherRequests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown") << QStringList{"-regzsee"};
        QTest::newRow("no places") << QStringList{"-createpagefastlink", "0", "i", "n", "id", "YQ=="};
        QTest::newRow("too few") << QStringList{"-createpagefastlink", "1", "i"};
        // Nothing usable is left of this identity once the characters unfit for a file name are
        // dropped, so there is no name for the entry.
        QTest::newRow("no identity") << QStringList{"-createpagefastlink", "1", "i", "n", "\"*", "YQ=="};
        // The program runs here from the build's folder, not from below a versions folder as in
        // clearsOldVersions().
        QTest::newRow("not updatable") << QStringList{"-clearOldVersions"};
    }

    void refusesOtherRequests()
    {
        QFETCH(QStringList, arguments);
        QCOMPARE(run(arguments), 1);
    }
};

int main(int argc, char **argv)
{
    mayMount = test::enterPrivateMounts();
    const test::Sandbox sandbox;
    return test::run<ZalmiscTest, QCoreApplication>(argc, argv);
}

#include "tst_zalmisc.moc"
