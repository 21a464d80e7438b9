#include "support/downloadserver.h"
#include "support/files.h"
#include "support/inplace.h"
#include "support/remoteconfig.h"
#include "support/testmain.h"
#include "update/images/updateimgpaths.h"
#include "update/images/zdrovcheckforupdateimgmgr.h"
#include "update/images/zdrovrightbottomimgmgr.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/zcc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {

QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList storedList(const QString &key)
{
    return sorted(zrt::zcc::value(key).toStringList());
}

const QByteArray LightBytes = "light picture";
const QByteArray DarkBytes = "dark picture";
const QByteArray OtherBytes = "other picture";

QString checkFolder(const QString &version)
{
    return ZDrovCheckForUpdateImgMgr::rootDir() + '/' + version + "/en_US";
}

/// Runs a manager until it has examined the group and no download is left.
template <typename Manager>
bool settle(Manager &manager, const QString &newVersion = "12.1.0.2")
{
    manager.loadConfig(newVersion);
    return QTest::qWaitFor([&] { return manager.runningDownloads() == 0; }, test::Patience);
}

} // namespace

class TestUpdateImages : public QObject
{
    Q_OBJECT

    test::DownloadServer server;

    QString url(const QString &path) const { return server.url(path).toString(); }

    QJsonObject carouselEntry(const QString &name, const QString &lightMd5, const QString &darkMd5) const
    {
        QJsonObject entry{{"imgName", name}};
        if (!lightMd5.isNull()) {
            entry.insert("light_imgUrl_en_US", url("/light/" + name));
            entry.insert("light_imgMd5_en_US", lightMd5);
        }
        if (!darkMd5.isNull()) {
            entry.insert("dark_imgUrl_en_US", url("/dark/" + name));
            entry.insert("dark_imgMd5_en_US", darkMd5);
        }
        return entry;
    }

    QJsonObject checkGroup(const QString &version, const QJsonArray &entries, const QJsonValue &manualOnly = {}) const
    {
        QJsonObject group{{"targetVersion", version}, {"carouselImgArray", entries}};
        if (!manualOnly.isUndefined() && !manualOnly.isNull())
            group.insert("bOnlySupportManualUpdate", manualOnly);
        return group;
    }

private slots:
    void init()
    {
        server.addRoute("/light/a.png", {200, LightBytes});
        server.addRoute("/dark/a.png", {200, DarkBytes});
        server.addRoute("/light/b.png", {200, OtherBytes});
        server.addRoute("/dark/b.png", {404});
        QDir(ZDrovCheckForUpdateImgMgr::rootDir()).removeRecursively();
        QDir(ZDrovRightBottomImgMgr::rootDir()).removeRecursively();
        for (const QString &key :
             {ZDrovCheckForUpdateImgMgr::targetVersionKey(), ZDrovCheckForUpdateImgMgr::lightImgPathKey(),
              ZDrovCheckForUpdateImgMgr::darkImgPathKey()})
            zrt::zcc::flushRemove(key);
    }

    void addonFoldersByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("subPath");
        const QString version = zrt::info::version();
        QTest::newRow("0 names the application") << 0 << "/addons/list/win-i386/" + version + "/x";
        QTest::newRow("1") << 1 << "/addons/list/win-i386/" + version;
        QTest::newRow("2") << 2 << "/addons/pool/win-i386";
        QTest::newRow("3") << 3 << "/addons/data/win-i386";
        QTest::newRow("8") << 8 << "/addons/list/win-i386/" + version + "/ardooffice";
        QTest::newRow("9") << 9 << "/addons/listV2/win-i386/" + version;
        QTest::newRow("10") << 10 << "/addons/listV3/win-i386/" + version;
        for (const int kind : {5, 6, 7, 11, -1})
            QTest::newRow(qPrintable(QString("%1 has none").arg(kind))) << kind << QString();
    }
    void addonFoldersByKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, subPath);
        const QString folder = addonDir(kind, false, "x");
        QCOMPARE(folder, subPath.isEmpty() ? QString() : zrt::dirs::tolvaneHome() + "/ardo" + subPath);
    }

    // The pictures are kept only in folders of the suite's own: a link in the place of the add-ons' product folder,
    // which may lead to a folder of the user's, is left as it is, and nothing is made where it leads.
    void noFolderIsMadeThroughALinkInPlaceOfTheSuitesFolder()
    {
        const test::LinkToUsersFolder link(zrt::dirs::tolvaneHome() + "/ardo");
        QVERIFY(link.made());

        QVERIFY(!addonDir(int(AddonDirKind::Data), true).isEmpty());
        QCOMPARE(ZDrovRightBottomImgMgr::rootDir(), QString());
        QCOMPARE(ownFolder(ZDrovCheckForUpdateImgMgr::rootDir()), QString());
        QVERIFY2(link.leftAsItIs(), qPrintable(link.state()));
    }

    void fileNamesThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "light_a.png" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("drive") << "c:a" << false;
    }
    void fileNamesThatLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    void carouselPicturesAreFetchedCheckedAndRecorded()
    {
        // b's light picture has other bytes than its digest says, and its dark one is missing on the server.
        const QJsonArray entries{carouselEntry("a.png", md5Of(LightBytes), md5Of(DarkBytes)),
                                 carouselEntry("b.png", md5Of(LightBytes), md5Of(DarkBytes))};
        QVERIFY(test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId, checkGroup("12.1.0.2", entries)));
        ZDrovCheckForUpdateImgMgr manager(nullptr);
        QVERIFY(settle(manager));

        const QString folder = checkFolder("12.1.0.2");
        QTRY_COMPARE(storedList(ZDrovCheckForUpdateImgMgr::lightImgPathKey()), QStringList{folder + "/light_a.png"});
        QCOMPARE(storedList(ZDrovCheckForUpdateImgMgr::darkImgPathKey()), QStringList{folder + "/dark_a.png"});
        QCOMPARE(zrt::zcc::value(ZDrovCheckForUpdateImgMgr::targetVersionKey()).toString(), "12.1.0.2");
        QCOMPARE(test::readFile(folder + "/light_a.png"), LightBytes);
        QVERIFY(!QFile::exists(folder + "/light_b.png"));
        QVERIFY(!QFile::exists(folder + "/light_b.png.part"));
        QVERIFY(!QFile::exists(folder + "/dark_b.png"));

        // What is present and matches is not fetched again.
        const int before = server.requests().size();
        ZDrovCheckForUpdateImgMgr again(nullptr);
        QVERIFY(test::deliverRemoteGroup(
            ZDrovCheckForUpdateImgMgr::GroupId,
            checkGroup("12.1.0.2", {carouselEntry("a.png", md5Of(LightBytes), md5Of(DarkBytes))})));
        QVERIFY(settle(again));
        QCOMPARE(server.requests().size(), before);
        QCOMPARE(sorted(again.readyImageFiles()), sorted({folder + "/dark_a.png", folder + "/light_a.png"}));
    }

    void anUpperCaseDigestIsFetchedAtEveryStartAndRecorded()
    {
        const QJsonArray entries{carouselEntry("a.png", md5Of(LightBytes).toUpper(), QString())};
        QVERIFY(test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId, checkGroup("12.1.0.2", entries)));
        const QString light = checkFolder("12.1.0.2") + "/light_a.png";
        for (int start = 1; start <= 2; ++start) {
            const int before = server.requests().count("/light/a.png");
            ZDrovCheckForUpdateImgMgr manager(nullptr);
            QVERIFY(settle(manager));
            QCOMPARE(server.requests().count("/light/a.png"), before + 1);
            QCOMPARE(manager.readyImageFiles(), QStringList{light});
            QCOMPARE(storedList(ZDrovCheckForUpdateImgMgr::lightImgPathKey()), QStringList{light});
        }
    }

    void whatIsNotFetched_data()
    {
        QTest::addColumn<QJsonObject>("group");
        QTest::addColumn<bool>("manual");
        const QJsonArray one{carouselEntry("a.png", md5Of(LightBytes), QString())};
        QTest::newRow("manual updates only, automatic mode") << checkGroup("12.1.0.2", one) << false;
        QTest::newRow("file name holds a separator")
            << checkGroup("12.1.0.2", {carouselEntry("../a.png", md5Of(LightBytes), QString())}) << true;
        QTest::newRow("target version leaves the folder") << checkGroup("..", one) << true;
        QTest::newRow("no entries") << checkGroup("12.1.0.2", {}) << true;
    }
    void whatIsNotFetched()
    {
        QFETCH(QJsonObject, group);
        QFETCH(bool, manual);
        QVERIFY(test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId, group));
        const int before = server.requests().size();
        ZDrovCheckForUpdateImgMgr manager(nullptr);
        manager.setManualUpdateMode(manual);
        QVERIFY(settle(manager));
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), before);
        QVERIFY(!zrt::zcc::value(ZDrovCheckForUpdateImgMgr::targetVersionKey()).isValid());
        QVERIFY(!zrt::zcc::value(ZDrovCheckForUpdateImgMgr::lightImgPathKey()).isValid());
    }

    void automaticModeFetchesWhenManualUpdatesAreNotRequired()
    {
        const QJsonArray one{carouselEntry("a.png", md5Of(LightBytes), QString())};
        QVERIFY(test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId, checkGroup("12.1.0.2", one, false)));
        ZDrovCheckForUpdateImgMgr manager(nullptr);
        manager.setManualUpdateMode(false);
        QVERIFY(settle(manager));
        QCOMPARE(manager.readyImageFiles(), QStringList{checkFolder("12.1.0.2") + "/light_a.png"});
    }

    void everyDownloadFailingRecordsNothing()
    {
        QVERIFY(
            test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId,
                                     checkGroup("12.1.0.2", {carouselEntry("b.png", QString(), md5Of(DarkBytes))})));
        ZDrovCheckForUpdateImgMgr manager(nullptr);
        QVERIFY(settle(manager));
        QVERIFY(server.requests().contains("/dark/b.png"));
        QVERIFY(!zrt::zcc::value(ZDrovCheckForUpdateImgMgr::targetVersionKey()).isValid());
    }

    void anotherTargetVersionRemovesTheOldFolder()
    {
        const QJsonArray one{carouselEntry("a.png", md5Of(LightBytes), QString())};
        QVERIFY(test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId, checkGroup("12.1.0.2", one)));
        ZDrovCheckForUpdateImgMgr first(nullptr);
        QVERIFY(settle(first));
        QVERIFY(QFile::exists(checkFolder("12.1.0.2") + "/light_a.png"));

        QVERIFY(test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId, checkGroup("12.1.0.3", one)));
        ZDrovCheckForUpdateImgMgr second(nullptr);
        QVERIFY(settle(second));
        QTRY_VERIFY(!QDir(ZDrovCheckForUpdateImgMgr::rootDir() + "/12.1.0.2").exists());
        QVERIFY(QFile::exists(checkFolder("12.1.0.3") + "/light_a.png"));
        QCOMPARE(zrt::zcc::value(ZDrovCheckForUpdateImgMgr::targetVersionKey()).toString(), "12.1.0.3");
    }

    // Only the suite's own folders of pictures go: a link in the place of their root or of an old version's folder,
    // which may lead to a folder of the user's, stays with all that the folder holds.
    void oldVersionsGoOnlyFromTheSuitesOwnFolders_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::newRow("the root") << QString();
        QTest::newRow("an old version") << "12.1.0.2";
    }
    void oldVersionsGoOnlyFromTheSuitesOwnFolders()
    {
        QFETCH(QString, linked);
        const QString root = ZDrovCheckForUpdateImgMgr::rootDir();
        const QString old = root + "/12.1.0.1/en_US/light_a.png";
        if (!linked.isEmpty()) {
            QVERIFY(!ownFolder(QFileInfo(old).path()).isEmpty());
            test::writeFile(old, LightBytes);
        }
        const test::LinkToUsersFolder link(linked.isEmpty() ? root : root + '/' + linked);
        QVERIFY(link.made());
        test::writeFile(link.users.folder + "/12.1.0.1/picture.png", "the user's");
        const QString before = link.users.state();

        removeOtherVersionFolders(root, "12.1.0.3");
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(link.users.state(), before);
        QCOMPARE(test::readFile(link.users.folder + "/12.1.0.1/picture.png"), "the user's");
        QVERIFY(QFileInfo(link.place).isSymLink());
        if (!linked.isEmpty())
            QVERIFY(!QFileInfo::exists(root + "/12.1.0.1"));
    }

    void aManagerGoneBeforeTheProjectArrivesDoesNothing()
    {
        QFile::remove(ZLantrel::sourcePath());
        {
            ZDrovCheckForUpdateImgMgr manager(nullptr);
            manager.loadConfig({});
        }
        const int before = server.requests().size();
        QVERIFY(
            test::deliverRemoteGroup(ZDrovCheckForUpdateImgMgr::GroupId,
                                     checkGroup("12.1.0.2", {carouselEntry("a.png", md5Of(LightBytes), QString())})));
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), before);
    }

    void theNoticeIsRecordedWithItsPictures_data()
    {
        QTest::addColumn<QJsonValue>("switchValue");
        QTest::addColumn<bool>("on");
        QTest::newRow("the text TRUE") << QJsonValue("TRUE") << true;
        QTest::newRow("a boolean is no switch") << QJsonValue(true) << false;
        QTest::newRow("off") << QJsonValue("false") << false;
    }
    void theNoticeIsRecordedWithItsPictures()
    {
        QFETCH(QJsonValue, switchValue);
        QFETCH(bool, on);
        const QJsonObject group{{"targetVersion", "12.1.0.2"},
                                {"alwaysOntop", "true"},
                                {"updateRightBottomConfigSwitch", switchValue},
                                {"i18n_titleText", "New version"},
                                {"i18n_content", "Update now"},
                                {"i18n_updateButtonText", "Update"},
                                {"i18n_cancleButtonText", "Later"},
                                {"lightImgUrl_en_US", url("/light/a.png")},
                                {"lightImgMd5_en_US", md5Of(LightBytes)},
                                {"darkImgUrl_en_US", url("/dark/b.png")},
                                {"darkImgMd5_en_US", md5Of(DarkBytes)},
                                {"imgName", "a.png"}};
        QVERIFY(test::deliverRemoteGroup(ZDrovRightBottomImgMgr::GroupId, group));
        ZDrovRightBottomImgMgr manager(nullptr);
        QVERIFY(settle(manager));
        const auto stored = [](const QString &name, bool perLanguage) {
            return zrt::zcc::value(ZDrovRightBottomImgMgr::settingKey(name, perLanguage));
        };
        QCOMPARE(stored("targetVersion", false).toString(), "12.1.0.2");
        QCOMPARE(stored("alwaysOntop", false).toBool(), true);
        QCOMPARE(stored("updateRightBottomConfigSwitch", false).toBool(), on);
        QCOMPARE(stored("i18n_titleText", true).toString(), "New version");
        QCOMPARE(stored("i18n_cancleButtonText", true).toString(), "Later");

        const QString folder = ZDrovRightBottomImgMgr::rootDir() + "/12.1.0.2/en_US";
        if (on) {
            // The dark picture failed, and is named all the same.
            QTRY_COMPARE(stored("lightImgPath", true).toString(), folder + "/light_a.png");
            QCOMPARE(stored("darkImgPath", true).toString(), folder + "/dark_a.png");
            QCOMPARE(test::readFile(folder + "/light_a.png"), LightBytes);
            QVERIFY(!QFile::exists(folder + "/dark_a.png"));
        } else {
            QCOMPARE(stored("lightImgPath", true).toString(), QString());
            QCOMPARE(stored("darkImgPath", true).toString(), QString());
            QVERIFY(!QFile::exists(folder + "/light_a.png"));
        }
    }
};

DROV_TEST_MAIN(TestUpdateImages)
#include "tst_updateimages.moc"
