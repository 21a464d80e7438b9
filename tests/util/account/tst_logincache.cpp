#include "support/files.h"
#include "support/testmain.h"
#include "util/account/logincache.h"
#include "util/account/zrc4cipher.h"
#include "zrt/settings.h"

#include <future>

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

    void unusableRootGivesWayToAPrivateDefault()
    {
        zrt::ZArdoCloudSettings().setValue("usercenter/9/cacheFileRoot", "/dev/null/cache");
        const QString root = loginCacheRoot("9");
        QCOMPARE(root, cloudUserDataPath() + "/filecache/.9");
        QVERIFY(isPrivate(root));
        QVERIFY(cloudSettingValue("usercenter\\9", "cacheFileRoot").endsWith("/filecache/.9"));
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
};

DROV_TEST_MAIN(LoginCacheTest)
#include "tst_logincache.moc"
