#include "os/damagedfile.h"
#include "os/manifest.h"
#include "os/paths.h"
#include "os/programs.h"
#include "os/sha256.h"
#include "support/filerights.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/testmain.h"

#include <QCryptographicHash>

#include <atomic>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void switchOrPath_data()
    {
        QTest::addColumn<bool>("isSwitch");
        for (const char *argument : {"/w", "-b", "/url=http://x/y", "/file:/tmp/a", "-a/b"})
            QTest::newRow(argument) << true;
        for (const char *argument : {"/", "-", "a.docx", "/tmp", "/missing/a=b.docx"})
            QTest::newRow(argument) << false;
    }

    void switchOrPath() { QTEST(os::isSwitch(QTest::currentDataTag()), "isSwitch"); }

    void pathsKeepTheirCaseAndMatchByComponent()
    {
        QCOMPARE(os::pathKey("/d//x/../A\\b.docx"), "/d/A\\b.docx");
        QVERIFY(!os::isSamePath("/d/A.docx", "/d/a.docx"));
        QVERIFY(os::isInsideFolder("/Cloud/a", "/Cloud/") && os::isInsideFolder("/a", "/"));
        QVERIFY(!os::isInsideFolder("/Cloud2/a", "/Cloud"));
        QVERIFY(!os::isInsideFolder("/Cloud/../a", "/Cloud"));
        QVERIFY(!os::isInsideFolder("/a", ""));
    }

    void foldersFollowTheEnvironment()
    {
        const test::Sandbox sandbox;
        QCOMPARE(QFileInfo(os::runtimeDir()).path(), sandbox.path("run/ardooffice"));
        QVERIFY(!(QFile::permissions(os::runtimeDir()) & (QFile::ExeGroup | QFile::ExeOther)));
        qputenv("XDG_CONFIG_HOME", "relative");
        QCOMPARE(os::configDir(), sandbox.path("home/.config/ardooffice"));
        qputenv("XDG_RUNTIME_DIR", sandbox.path(QString(120, 'x')).toUtf8());
        QVERIFY(os::socketPath(QString(300, '\\')).size() <= 107);
    }

    // The launches that meet in a runtime folder are those of one configuration and one data folder, whatever their
    // home.
    void eachConfigurationHasARuntimeFolderOfItsOwn()
    {
        const test::Sandbox sandbox;
        const QString own = os::runtimeDir();
        const auto folderWith = [](const char *variable, const QString &value) {
            const QByteArray kept = qgetenv(variable);
            qputenv(variable, value.toUtf8());
            const QString folder = os::runtimeDir();
            qputenv(variable, kept);
            return folder;
        };
        QCOMPARE(folderWith("HOME", sandbox.path("other")), own);
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const QString other = folderWith(variable, sandbox.path("other"));
            QVERIFY2(other != own && QFileInfo(other).path() == QFileInfo(own).path(), variable);
            QVERIFY(!(QFile::permissions(other) & (QFile::ExeGroup | QFile::ExeOther)));
        }

        // One folder spelled through a link is the same configuration, made or not yet.
        QVERIFY(QFile::link(sandbox.path(), sandbox.path("alias")));
        QCOMPARE(folderWith("XDG_CONFIG_HOME", sandbox.path("alias/config")), own);
        QCOMPARE(folderWith("XDG_DATA_HOME", sandbox.path("alias/data/")), own);
        const QString unmade = folderWith("XDG_CONFIG_HOME", sandbox.path("unmade/config"));
        QVERIFY(unmade != own);
        QCOMPARE(folderWith("XDG_CONFIG_HOME", sandbox.path("alias/unmade/config")), unmade);
    }

    // The folder's name is kept between calls, but a folder that has gone, as at the end of a session, is made again.
    void theRuntimeFolderComesBackOnceGone()
    {
        const test::Sandbox sandbox;
        const QString own = os::runtimeDir();
        QVERIFY(QDir(own).removeRecursively());
        QCOMPARE(os::runtimeDir(), own);
        QVERIFY(QFileInfo(own).isDir());
        QVERIFY(QDir(sandbox.path("run")).removeRecursively());
        QCOMPARE(os::runtimeDir(), own);
        QVERIFY(!(QFile::permissions(own) & (QFile::ExeGroup | QFile::ExeOther)));
    }

    // The registry asks for its folder on whichever thread reads a setting, while the main thread may add variables to
    // the environment (the test library does as it starts, a document's start does), which can move the environment's
    // table away from under a reader that does not take the toolkit's lock.
    void theConfigFolderIsFoundWhileTheEnvironmentGrows()
    {
        const test::Sandbox sandbox;
        const QString folder = os::configDir();
        constexpr int Variables = 3000;
        std::atomic_bool adding = true;
        std::atomic_int strayAnswers = 0;
        std::thread reader([&] {
            while (adding) {
                if (os::configDir() != folder)
                    ++strayAnswers;
            }
        });
        for (int index = 0; index < Variables; ++index)
            qputenv("DROV_TEST_VARIABLE_" + QByteArray::number(index), "1");
        adding = false;
        reader.join();
        for (int index = 0; index < Variables; ++index)
            qunsetenv("DROV_TEST_VARIABLE_" + QByteArray::number(index));
        QCOMPARE(strayAnswers.load(), 0);
    }

    // Named objects' files are named by the digest, so every process, old or new, must reach the same one.
    void namesHashAsSha256()
    {
        QByteArray data;
        for (int length = 0; length <= 3 * 64 + 1; ++length, data += char('a' + length % 26))
            QCOMPARE(os::sha256(data), QCryptographicHash::hash(data, QCryptographicHash::Sha256));
        const QByteArray utf8 = QString("Ardo\\Local\\é\u4e2d").toUtf8();
        QCOMPARE(os::sha256(utf8), QCryptographicHash::hash(utf8, QCryptographicHash::Sha256));
        const test::Sandbox sandbox;
        QCOMPARE(os::runtimeFilePath("Ardo\\Mutex", ".lock"),
                 os::runtimeDir() + '/'
                     + QCryptographicHash::hash("Ardo\\Mutex", QCryptographicHash::Sha256).toHex().left(20) + ".lock");
    }

    // The suite closes its own folders to other users and fills them; a link or anything else in the place of one, or
    // of a folder above it in the suite's folder, is left as it is and named, and the user's own folder keeps its mode
    // and listing.
    void aPrivateFolderIsOnlyTheUsersOwnFolder_data()
    {
        QTest::addColumn<test::InPlace>("inPlace");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("used");
        for (const QString &at : {QStringLiteral("pictures"), QString()}) {
            for (const auto &[name, what] : test::inPlaceCases()) {
                // The user's link in the place of the suite's folder is the user's choice of it: see below.
                if (at.isEmpty() && what == test::InPlace::LinkToUsersFolder)
                    continue;
                QTest::newRow(qPrintable(at.isEmpty() ? name + QStringLiteral(", for the suite's folder") : name))
                    << what << at << (what == test::InPlace::Folder);
            }
        }
    }

    void aPrivateFolderIsOnlyTheUsersOwnFolder()
    {
        QFETCH(test::InPlace, inPlace);
        QFETCH(QString, at);
        QFETCH(bool, used);
        const test::Sandbox sandbox;
        const test::UsersThings users(sandbox.path("home"));
        const QString place = at.isEmpty() ? os::cacheDir() : os::cacheDir() + u'/' + at;
        QVERIFY(test::putInPlace(place, inPlace, users));
        // The listener hears first of what earlier rows named.
        test::NoticesOfFile notices(sandbox.path(), test::NoticesOfFile::Prefix);
        const test::FileModesHeld modes;
        if (inPlace == test::InPlace::ClosedFile && !modes.holds())
            QSKIP("root passes by the file's mode here");
        const QString folder = os::cacheDir() + QStringLiteral("/pictures");
        QCOMPARE(os::makePrivateDir(folder), used);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(!QFileInfo::exists(place + QStringLiteral(".gone")));
        const QStringList told = notices.told();
        if (used) {
            struct stat info;
            QVERIFY(::stat(QFile::encodeName(folder).constData(), &info) == 0);
            QCOMPARE(info.st_mode & 0777, 0700u);
            QVERIFY(told.isEmpty());
        } else {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told.first().contains(place) && told.first().contains("cannot be written"),
                     qPrintable(told.first()));
            // Every write below it asks again; the user hears once.
            QVERIFY(!os::makePrivateDir(folder));
            QCOMPARE(notices.told().size(), 1);
        }
    }

    // A user who keeps the suite's cache, data or settings elsewhere, on another disk or with their other settings,
    // leaves a link of their own in the place of the suite's folder: the suite uses the folder that it leads to with
    // the mode that folder has, and closes only its own folders in it. Only a folder of the user's that no one else can
    // write in is used so, and only through the user's own link; below the suite's folder no link is followed.
    void theSuitesFolderMayBeTheUsersLink_data()
    {
        QTest::addColumn<QString>("suite");
        QTest::addColumn<int>("leadsToMode");
        // Whether the folder's group is another than the user's own, of which the user is the only member here.
        QTest::addColumn<bool>("othersGroup");
        QTest::addColumn<bool>("othersLink");
        QTest::addColumn<bool>("othersFolder");
        QTest::addColumn<bool>("used");
        for (const QString &suite : {QStringLiteral("cache"), QStringLiteral("config"), QStringLiteral("data")}) {
            QTest::newRow(qPrintable(suite + ", to a folder of the user's"))
                << suite << 0755 << false << false << false << true;
            QTest::newRow(qPrintable(suite + ", to a closed folder of the user's"))
                << suite << 0700 << false << false << false << true;
        }
        // As a user's own group, which many systems give each user, makes of every folder that they make.
        QTest::newRow("to a folder that only the user's own group can write in")
            << "cache" << 0775 << false << false << false << true;
        QTest::newRow("to a folder that others can write in") << "cache" << 0777 << false << false << false << false;
        QTest::newRow("to a folder that another group can write in")
            << "cache" << 0775 << true << false << false << false;
        QTest::newRow("another user's link") << "cache" << 0755 << false << true << false << false;
        QTest::newRow("to another user's folder") << "cache" << 0755 << false << false << true << false;
    }

    void theSuitesFolderMayBeTheUsersLink()
    {
        QFETCH(QString, suite);
        QFETCH(int, leadsToMode);
        QFETCH(bool, othersGroup);
        QFETCH(bool, othersLink);
        QFETCH(bool, othersFolder);
        QFETCH(bool, used);
        if ((othersGroup || othersLink || othersFolder) && ::geteuid() != 0)
            QSKIP("Only root can give a link or a folder to another user or group");
        const passwd *user = ::getpwuid(::geteuid());
        const group *own = user ? ::getgrgid(user->pw_gid) : nullptr;
        if (used && (leadsToMode & S_IWGRP)
            && (!own || qstrcmp(own->gr_name, user->pw_name) != 0 || (own->gr_mem[0] && own->gr_mem[1])))
            QSKIP("The user has no group of their own here");
        const test::Sandbox sandbox;
        const QString suiteFolder = suite == "cache"    ? os::cacheDir()
                                    : suite == "config" ? os::configDir()
                                                        : os::dataDir();
        const QString elsewhere = sandbox.path("disk/ardooffice");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(::chown(QFile::encodeName(elsewhere).constData(), uid_t(-1), ::getegid()) == 0);
        QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), mode_t(leadsToMode)) == 0);
        QVERIFY(QDir().mkpath(QFileInfo(suiteFolder).path()));
        QVERIFY(QFile::link(elsewhere, suiteFolder));
        constexpr uid_t Nobody = 65534;
        if (othersGroup)
            QVERIFY(::chown(QFile::encodeName(elsewhere).constData(), uid_t(-1), Nobody) == 0);
        if (othersLink)
            QVERIFY(::lchown(QFile::encodeName(suiteFolder).constData(), Nobody, Nobody) == 0);
        if (othersFolder)
            QVERIFY(::chown(QFile::encodeName(elsewhere).constData(), Nobody, Nobody) == 0);
        // A change of owner drops the bits that it may.
        QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), mode_t(leadsToMode)) == 0 || othersFolder);
        test::NoticesOfFile notices(sandbox.path(), test::NoticesOfFile::Prefix);

        const QString folder = suiteFolder + QStringLiteral("/pictures");
        QCOMPARE(os::makePrivateDir(folder), used);
        QCOMPARE(os::isPrivateDir(folder), used);
        QCOMPARE(os::makePrivateDir(suiteFolder), used);
        QCOMPARE(os::isPrivateDir(suiteFolder), used);
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(elsewhere).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), leadsToMode);
        QCOMPARE(QFileInfo(suiteFolder).isSymLink(), true);
        const QStringList told = notices.told();
        if (used) {
            QVERIFY(told.isEmpty());
            QVERIFY(::lstat(QFile::encodeName(elsewhere + "/pictures").constData(), &info) == 0);
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(info.st_mode & 0777, 0700u);
        } else {
            QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
            QVERIFY(!told.isEmpty());
            QVERIFY2(told.first().contains(suiteFolder) && told.first().contains(elsewhere), qPrintable(told.first()));
        }
    }

    // A private folder that lies outside the suite's folders, as the backups' folder that the user chose, may be the
    // user's own link to a folder of theirs, as the suite's folder may: it is used, with the mode that it has.
    void aChosenFolderMayBeTheUsersLink()
    {
        const test::Sandbox sandbox;
        const QString elsewhere = sandbox.path("disk/backups");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(::chmod(QFile::encodeName(elsewhere).constData(), 0755) == 0);
        const QString chosen = sandbox.path("home/Backups");
        QVERIFY(QFile::link(elsewhere, chosen));
        QVERIFY(os::makePrivateDir(chosen));
        QVERIFY(os::isPrivateDir(chosen));
        QVERIFY(QFileInfo(chosen).isSymLink());
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(elsewhere).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, 0755u);
    }

    // A folder of the suite's own goes with what it holds, the links in it without what they lead to; what stands in
    // its place and is no folder stays, a link to a folder of the user's with all that folder holds.
    void onlyAFolderIsRemovedWithWhatItHolds_data() { test::inPlaceRows(); }
    void onlyAFolderIsRemovedWithWhatItHolds()
    {
        QFETCH(test::InPlace, inPlace);
        const test::Sandbox sandbox;
        const test::UsersThings users(sandbox.path("home"));
        const QString place = sandbox.path("cache/tiles");
        QVERIFY(test::putInPlace(place, inPlace, users));
        const bool folder = inPlace == test::InPlace::Folder;
        if (folder) {
            QVERIFY(QFile::link(users.folder, place + "/shared"));
            QVERIFY(QFile::link(users.file, place + "/essay"));
            test::writeFile(place + "/deeper/tile", "tile");
            QVERIFY(QFile::link(users.folder, place + "/deeper/shared"));
        }
        QCOMPARE(os::removeOwnFolder(place), folder);
        QCOMPARE(QFileInfo::exists(place) || QFileInfo(place).isSymLink(), !folder);
        QVERIFY2(users.unchanged(), qPrintable(users.state()));
        QVERIFY(os::removeOwnFolder(sandbox.path("cache/none")));
    }

    void filesAreListedBySuffixAsAWildcardWould()
    {
        const test::Sandbox sandbox;
        const QDir folder(sandbox.path("runs"));
        for (const char *name : {"b.run", "A.RUN", "c.run.old", "d.txt", ".run", "xrun"})
            test::writeFile(folder.filePath(name), name);
        QVERIFY(folder.mkpath("e.run"));
        QStringList names;
        for (const QFileInfo &file : os::filesWithSuffix(folder, ".run", QDir::Name | QDir::IgnoreCase))
            names << file.fileName();
        QCOMPARE(names, folder.entryList({"*.run"}, QDir::Files, QDir::Name | QDir::IgnoreCase));
        QCOMPARE(names, QStringList({"A.RUN", "b.run"}));
    }

    void namesTakeTheirNativeForm()
    {
        QCOMPARE(os::nativeFileName("/a.dll/ardo.EXE"), "/a.dll/ardo");
        QCOMPARE(os::nativeFileName("/a/zrpt.dll"), "/a/libzrpt.so");
        QCOMPARE(os::libraryPath("os"), os::installDir() + "/libos.so");
        QVERIFY(os::isLibraryLoaded("os.dll") && !os::isLibraryLoaded("s"));
        QCOMPARE(QFileInfo(os::loadedLibraryFile("os")).canonicalFilePath(),
                 QFileInfo(os::libraryPath("os")).canonicalFilePath());
        QVERIFY(os::loadedLibraryFile("s").isEmpty());
    }

    void onlyTheMakersBytesAreSigned()
    {
        const test::Sandbox sandbox;
        const QByteArray library = test::readFile(os::libraryPath("os"));
        test::writeFile(sandbox.path("copy"), library);
        test::writeFile(sandbox.path("changed"), library + ' ');
        QVERIFY(os::isSignedByMaker(sandbox.path("copy")));
        QVERIFY(!os::isSignedByMaker(sandbox.path("changed")));
        QVERIFY(!os::isSignedByMaker(sandbox.path("missing")));
    }
};

DROV_TEST_MAIN(TestPaths)
#include "tst_paths.moc"
