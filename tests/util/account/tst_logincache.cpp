#include "os/lockfile.h"
#include "os/registry.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/testmain.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"
#include "zrt/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <future>

#include <sys/stat.h>

class LoginCacheTest : public QObject
{
    Q_OBJECT

    static QByteArray rc4(const QByteArray &key, QByteArray data)
    {
        ZRc4Cipher cipher;
        if (!cipher.setKey(key.constData(), key.size()))
            return {};
        cipher.process(data.data(), 3);
        cipher.process(data.data() + 3, data.size() - 3);
        return data;
    }

    static bool isPrivate(const QString &path)
    {
        return QFile::exists(path) && !(QFile::permissions(path) & QFile::Permissions(0x077));
    }

private slots:
    void cipherMatchesPublishedVectors()
    {
        QCOMPARE(rc4("Key", "Plaintext").toHex(), "bbf316e8d940af0ad3");
        QCOMPARE(rc4(QByteArray::fromHex("0102030405"), QByteArray(16, 0)).toHex(), "b2396305f03dc027ccc3524a0a1118a8");

        ZRc4Cipher unkeyed;
        QVERIFY(!unkeyed.setKey("", 0));
        QByteArray data("kept");
        unkeyed.process(data.data(), data.size());
        QCOMPARE(data, "kept");
    }

    void deviceIdIsStoredPrivately()
    {
        QCOMPARE(roamingDeviceId().size(), 41);
        QCOMPARE(zrt::ZHKSoftwareSettings(QSettings::UserScope, "roamingdevice").value("deviceid").toString(),
                 roamingDeviceId());
        QVERIFY(isPrivate(os::Registry::hiveFile(os::Hive::User)));
    }

    // While the settings cannot be read, as with a folder in their place, the id that they hold is not known, and one
    // made now could not be kept: there is none, so that a sound cache is not taken for a damaged one and no cache is
    // written that a later start could not read. Nor is one left to be stored once they can be read again, over the id
    // that they hold. The id is made once per process, so a process of its own checks this.
    void noDeviceIdWhileTheSettingsCannotBeRead()
    {
        const char *const Unreadable = "DROV_TEST_UNREADABLE_SETTINGS";
        if (qEnvironmentVariableIsSet(Unreadable)) {
            const QString hive = os::Registry::hiveFile(os::Hive::User);
            const QString aside = hive + ".aside";
            zrt::ZHKSoftwareSettings settings(QSettings::UserScope, "roamingdevice");
            QVERIFY(settings.setValue("deviceid", "ARDO-KEPT"));
            QVERIFY(QFile::rename(hive, aside));
            QVERIFY(QDir().mkpath(hive));
            QVERIFY(roamingDeviceId().isEmpty());
            const QByteArray json = R"({"CheckCode": "V1.3", "LoginCache": {"userID": "7"}})";
            QCOMPARE(loginCacheDamage(rc4("ARDO-KEPT", json.toHex()).toBase64()), QString());
            QVERIFY(QFileInfo(hive).isDir());

            // The settings come back while the process runs, and another value is stored.
            QVERIFY(QDir().rmdir(hive));
            QVERIFY(QFile::rename(aside, hive));
            QVERIFY(settings.setValue("seen", true));
            QCOMPARE(settings.value("deviceid").toString(), QString("ARDO-KEPT"));
            return;
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(Unreadable, "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"noDeviceIdWhileTheSettingsCannotBeRead"});
        QVERIFY(child.waitForFinished(test::Patience));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void unusableRootGivesWayToAPrivateDefault()
    {
        zrt::ZArdoCloudSettings().setValue("usercenter/9/cacheFileRoot", "/dev/null/cache");
        const QString root = loginCacheRoot("9");
        QCOMPARE(root, cloudUserDataPath() + "/filecache/.9");
        QVERIFY(isPrivate(root));
        QVERIFY(cloudSettingValue("usercenter\\9", "cacheFileRoot").endsWith("/filecache/.9"));
    }

    // A link in the place of the cache's folder, whether the one that the settings name or the default, is left as it
    // is: the folder of the user's that it leads to keeps its mode and gets no cache. Without a folder there is no
    // cache, and the settings keep naming the root that they named.
    void linkInTheCachesPlaceIsLeftAlone()
    {
        const QString shared = QFileInfo(cloudFilesBasePath()).path() + "/Shared";
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QFile::setPermissions(shared, QFile::Permissions(0x7755)));
        const QString fallback = cloudUserDataPath() + "/filecache/.8";
        const QString named = cloudUserDataPath() + "/filecache/named";
        QVERIFY(QDir().mkpath(QFileInfo(fallback).path()));
        QVERIFY(QFile::link(shared, fallback));
        QVERIFY(QFile::link(shared, named));
        zrt::ZArdoCloudSettings().setValue("usercenter/8/cacheFileRoot", named);

        QCOMPARE(loginCacheRoot("8"), QString());
        QCOMPARE(loginCacheFilePath("8"), QString());
        QCOMPARE(QFile::permissions(shared), QFile::Permissions(0x7755));
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(cloudSettingValue("usercenter/8", "cacheFileRoot"), named);

        // The default in the place of the link, once the user has put a folder there.
        QVERIFY(QFile::remove(fallback));
        QCOMPARE(loginCacheRoot("8"), fallback);
        QVERIFY(isPrivate(fallback) && !QFileInfo(fallback).isSymLink());
        QCOMPARE(QFile::permissions(shared), QFile::Permissions(0x7755));
    }

    void otherVersionsLeaveTheRecordAlone()
    {
        ZLumoIpcLoginCache record;
        record.userID = "kept";
        for (const char *json : {"", "{", R"({"CheckCode": "V1.2", "LoginCache": {"userID": "1"}})"})
            QVERIFY(!parseLoginCache(json, record));
        QCOMPARE(record.userID, "kept");
    }

    void fileIsTakenOnceItExists()
    {
        QVERIFY(avatarThumbnailPath().isEmpty());
        zrt::ZArdoCloudSettings().setValue("userinfo/userid", "42");
        QVERIFY(!loadCachedLoginInfo().isLogined);

        const QByteArray json = R"({"CheckCode": "V1.3", "LoginCache": {"userName": "Zoë", "isLogined": true,
                                    "role": "a||b", "syncFileRootPath": "~/Cloud"}})";
        test::writeFile(loginCacheFilePath("42"), rc4(roamingDeviceId().toUtf8(), json.toHex() + "|ff").toBase64());
        auto onWorker = std::async(std::launch::async, loadCachedLoginInfo);
        const ZLumoIpcLoginCache record = loadCachedLoginInfo();
        QCOMPARE(onWorker.get().userName, "Zoë");
        QVERIFY(record.isLogined);
        QCOMPARE(record.role, (QStringList{"a", "", "b"}));
        QCOMPARE(record.syncFileRootPath, QDir::homePath() + "/Cloud");

        QVERIFY(QFile::remove(loginCacheFilePath("42")));
        QVERIFY(loadCachedLoginInfo().isLogined);
    }

    void guideFlagNeedsTheClientsFile()
    {
        setNewGuideShown(true);
        QVERIFY(!isNewGuideShown());
        test::writeFile(cloudUserDataPath() + "/config.ini", {});
        setNewGuideShown(true);
        QVERIFY(isNewGuideShown());
    }

    // The guide's file is read where it is, and its new version is drafted beside it: a temporary folder that cannot
    // be used changes nothing, and no draft is left.
    void guideFlagNeedsNoTemporaryFolder()
    {
        const QString folder = cloudUserDataPath();
        const QString path = folder + "/config.ini";
        test::writeFile(path, "[General]\nclient=kept\n");
        const QByteArray before = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder + "/nowhere"));
        setNewGuideShown(true);
        const bool shown = isNewGuideShown();
        qputenv("TMPDIR", before);
        QVERIFY(shown);
        const QByteArray stored = test::readFile(path);
        QVERIFY2(stored.contains("client=kept") && stored.contains("newGuideShow=true"), stored.constData());
        QCOMPARE(QDir(folder).entryList({"*config.ini*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList{"config.ini"});
    }

    // The guide's flag is read from and written to the file that the system finds at its path: through a link, also
    // one whose ".." climbs from where a linked folder really is, and the rest of the file stays, but not to a file
    // that holds no settings. A pipe in its place is neither waited at nor replaced.
    void guideFlagIsKeptWhereItsLinkLeads()
    {
        const QString folder = cloudUserDataPath();
        const QString path = folder + "/config.ini";
        const QDir far(QFileInfo(folder).path() + "/far");
        QFile::remove(path);
        QVERIFY(QDir().mkpath(folder) && far.mkpath("inner"));
        test::writeFile(far.filePath("guide.ini"), "[General]\nclient=kept\n");
        QVERIFY(QFile::link(far.filePath("inner"), folder + "/via"));
        QVERIFY(QFile::link("via/../guide.ini", path));

        QVERIFY(!isNewGuideShown());
        setNewGuideShown(true);
        QVERIFY(isNewGuideShown());
        QVERIFY(QFileInfo(path).isSymLink());
        QVERIFY(!QFile::exists(folder + "/guide.ini"));
        const QByteArray stored = test::readFile(far.filePath("guide.ini"));
        QVERIFY2(stored.contains("client=kept") && stored.contains("newGuideShow=true"), stored.constData());

        // What holds no settings is a file of the user's, which stays as it is.
        QVERIFY(QFile::remove(path));
        const QString essay = far.filePath("essay.txt");
        test::writeFile(essay, "The user's own words.\n");
        QVERIFY(QFile::link(essay, path));
        setNewGuideShown(true);
        QCOMPARE(test::readFile(essay), "The user's own words.\n");
        QVERIFY(QFileInfo(path).isSymLink());

        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QVERIFY(!isNewGuideShown());
        setNewGuideShown(true);
        struct stat info;
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode));
        QVERIFY(QFile::remove(path));
    }

    // Another writer of the file, as the account client or another shell, that holds its turn while it sets a key of
    // its own keeps that key: the flag is set in the turn that follows, to what the file holds then.
    void guideFlagIsSetInTheFilesTurn()
    {
        const QString path = cloudUserDataPath() + "/config.ini";
        test::writeFile(path, "[General]\nclient=old\n");
        os::LockFile other(path + ".lock");
        QVERIFY(other.tryLock(0));
        const QByteArray read = test::readFile(path);

        auto setting = std::async(std::launch::async, [] { setNewGuideShown(true); });
        // It waits for the turn, however long the other writer takes with its change.
        QCOMPARE(setting.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
        test::writeFile(path, QByteArray(read).replace("client=old", "client=new"));
        other.unlock();
        setting.get();

        const QByteArray stored = test::readFile(path);
        QVERIFY2(stored.contains("client=new") && stored.contains("newGuideShow=true"), stored.constData());
        QVERIFY(!QFileInfo::exists(path + ".lock"));
    }
};

DROV_TEST_MAIN(LoginCacheTest)
#include "tst_logincache.moc"
