#include "os/registry.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/helper/zupdatepatch.h"
#include "zrt/dirs.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTimer>

namespace {

const QString UpdateInfoKey = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
const QString Repaired = "ardoupdate_drovrepairresult";
const QString Fetched = "ardoupdate_fixpatchdownloadresult";
constexpr int LargePackage = 64 << 20;

QString packagePath()
{
    return zrt::dirs::tolvaneHome() + "/razizo6/update/down/drov/updatepatch";
}

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray description(const QUrl &package, const QByteArray &md5)
{
    return "[default]\nurl=" + package.toString().toUtf8() + "\nmd5=" + md5 + "\n";
}

// A package that records how it was started, beside itself, and that holds \a padding bytes more that it never reads.
QByteArray repairPackage(bool signedByMaker, int padding = 0)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("package");
    test::writeFile(path, "#!/bin/sh\nprintf '%s' \"$*\" > \"$0.ran\"\nexit 0\n" + QByteArray(padding, '#'));
    if (signedByMaker)
        test::signFile(path);
    return test::readFile(path);
}

} // namespace

class UpdatePatchTest : public QObject
{
    Q_OBJECT

    test::DownloadServer server;
    ZUpdatePatch *patcher = ZUpdatePatch::instance();

    void useServers(const QString &secondary, const QString &primary, int policy = 3)
    {
        test::setSwitches({{"Servers", QJsonObject{{"supportSecSvr", secondary}, {"supportSvr", primary}}}});
        os::Registry(os::Hive::User, UpdateInfoKey).setValue("UseUpdateSelfSvrPolicy", policy);
        patcher->resetUrls();
    }

    QString base(const QString &path) const { return server.url(path).toString(); }
    void serve(const QString &path, const QByteArray &body) { server.addRoute(path, test::DownloadRoute(200, body)); }

private slots:
    void policyZeroAsksNobody()
    {
        useServers(base("/second"), base("/first"), 0);
        patcher->patch();
        QCoreApplication::processEvents();
        QCOMPARE(server.requests(), QStringList());
    }

    void aFailedDescriptionMovesToTheNextServerAndAChangedPackageNeverRuns()
    {
        const QByteArray package = repairPackage(true);
        serve("/first/updatepatch.ini", description(server.url("/changed.exe"), md5(package)));
        serve("/changed.exe", QByteArray(package).replace("exit 0", "exit 1"));
        // An empty part of a list is passed over.
        useServers(base("/missing") + ";", base("/first"));

        patcher->patch();
        BECOMES(test::postedEvents(Repaired).size(), 1);
        QCOMPARE(server.requests(),
                 (QStringList{"/missing/updatepatch.ini", "/first/updatepatch.ini", "/changed.exe"}));
        const QList<QVariantMap> fetched = test::postedEvents(Fetched);
        QCOMPARE(fetched.size(), 3);
        QCOMPARE(fetched[0]["url"].toString(), base("/missing/updatepatch.ini"));
        QVERIFY(fetched[0]["errorcode"].toInt() != 0);
        QCOMPARE(fetched[1]["errorcode"].toString(), "0");
        QCOMPARE(fetched[1]["finished"].toString(), "1");
        QCOMPARE(test::postedEvents(Repaired).last()["errorcode"].toString(), "2");
        QCOMPARE(test::postedEvents(Repaired).last()["exitcode"].toString(), "-1");
        QVERIFY(!QFile::exists(packagePath()));
        QVERIFY(!QFile::exists(packagePath() + ".ran"));
    }

    void anEmptyAnswerEndsItsStep_data()
    {
        QTest::addColumn<bool>("emptyDescription");
        QTest::newRow("description") << true;
        QTest::newRow("package") << false;
    }

    void anEmptyAnswerEndsItsStep()
    {
        QFETCH(bool, emptyDescription);
        const int repairs = test::postedEvents(Repaired).size();
        const QByteArray package = repairPackage(true);
        serve("/empty/updatepatch.ini", emptyDescription ? QByteArray() : description(server.url("/empty.exe"), {}));
        serve("/empty.exe", QByteArray());
        serve("/good/updatepatch.ini", description(server.url("/good.exe"), md5(package)));
        serve("/good.exe", package);
        useServers(base("/empty"), base("/good"));

        patcher->patch();
        BECOMES(test::postedEvents(Repaired).size(), repairs + 1);
        // An empty description is no answer: the next server's package runs.
        QCOMPARE(test::postedEvents(Repaired).last()["errorcode"].toString(), emptyDescription ? "0" : "2");
        if (emptyDescription)
            BECOMES(test::readFile(packagePath() + ".ran"), "/S");
        // Nothing is left running: the next attempt is taken.
        QFile::remove(packagePath() + ".ran");
        patcher->resetUrls();
        patcher->patch();
        BECOMES(test::postedEvents(Repaired).size(), repairs + 2);
    }

    void onlyTheMakersPackageRuns_data()
    {
        QTest::addColumn<bool>("signedByMaker");
        QTest::addColumn<bool>("elevated");
        QTest::addColumn<QString>("errorCode");
        QTest::newRow("maker's") << true << false << "0";
        QTest::newRow("maker's, through the launcher") << true << true << "0";
        QTest::newRow("unsigned") << false << false << "3";
    }

    void onlyTheMakersPackageRuns()
    {
        QFETCH(bool, signedByMaker);
        QFETCH(bool, elevated);
        patcher->setNeedsElevation(elevated);
        const int repairs = test::postedEvents(Repaired).size();
        const QByteArray package = repairPackage(signedByMaker);
        const QString name = signedByMaker ? "/signed" : "/unsigned";
        serve(name + "/updatepatch.ini", description(server.url(name + ".exe"), md5(package).toUpper()));
        serve(name + ".exe", package);
        useServers(base(name), {});

        patcher->patch();
        BECOMES(test::postedEvents(Repaired).size(), repairs + 1);
        const QVariantMap result = test::postedEvents(Repaired).last();
        QTEST(result["errorcode"].toString(), "errorCode");
        QCOMPARE(result["result"].toString(), signedByMaker ? "1" : "0");
        QCOMPARE(result["arguments"].toString(), "/S");
        QCOMPARE(result["highprivilege"].toString(), elevated ? "1" : "0");
        patcher->setNeedsElevation(false);
        QCOMPARE(test::readFile(packagePath()), package);
        if (signedByMaker)
            BECOMES(test::readFile(packagePath() + ".ran"), "/S");
        else
            QVERIFY(!QFile::exists(packagePath() + ".ran"));
        QFile::remove(packagePath() + ".ran");
    }

    // The package is read whole for its digest, its signature and its start: the thread of the windows goes on
    // meanwhile, and another attempt asked for then is ignored, as one while the package downloads.
    void aLargePackageIsCheckedWhileTheWindowsGoOn()
    {
        const int repairs = test::postedEvents(Repaired).size();
        const QByteArray package = repairPackage(true, LargePackage);
        serve("/large/updatepatch.ini", description(server.url("/large.exe"), md5(package)));
        serve("/large.exe", package);
        useServers(base("/large"), {});

        // From the package's whole arrival to its start: the longest time that the thread went without its timer.
        // Until the start makes the package a program, it is being checked.
        QElapsedTimer clock;
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, this, [&] {
            const QFileInfo file(packagePath());
            if (file.size() == package.size()) {
                if (!clock.isValid())
                    clock.start();
                longestGap = qMax(longestGap, sinceTick.elapsed());
                if (!file.isExecutable()) {
                    patcher->resetUrls();
                    patcher->patch();
                }
            }
            sinceTick.start();
        });
        sinceTick.start();
        ticks.start(10);
        patcher->patch();
        EVENTUALLY(QFile::exists(packagePath() + ".ran"));
        ticks.stop();
        QVERIFY(clock.isValid());
        const qint64 started = clock.elapsed();
        QVERIFY2(longestGap * 4 < started,
                 qPrintable(
                     QString("the thread stood still for %1 of the %2 ms to the start").arg(longestGap).arg(started)));
        BECOMES(test::postedEvents(Repaired).size(), repairs + 1);
        QCOMPARE(test::postedEvents(Repaired).last()["errorcode"].toString(), "0");
        QCOMPARE(server.requests().count("/large/updatepatch.ini"), 1);
        QFile::remove(packagePath() + ".ran");
    }

    // Last: a cancel is for the rest of the process.
    void aRequestWhileDownloadingIsIgnoredAndACancelEndsAll()
    {
        server.addRoute("/held/updatepatch.ini", test::DownloadRoute(200, "[default]\n", {}, -1, 3));
        useServers(base("/held"), {});
        const int fetched = test::postedEvents(Fetched).size();

        patcher->patch();
        EVENTUALLY(server.requests().contains("/held/updatepatch.ini"));
        patcher->patch();
        QVERIFY(test::logText().contains("downloading, ignore patch"));
        patcher->cancel();
        server.release();
        useServers(base("/good"), {});
        const int asked = server.requests().count("/good/updatepatch.ini");
        patcher->patch();
        // The new attempt's answer comes, but nothing handles it.
        EVENTUALLY(server.requests().count("/good/updatepatch.ini") > asked);
        QCoreApplication::processEvents();
        QCOMPARE(test::postedEvents(Fetched).size(), fetched);
    }
};

DROV_TEST_MAIN(UpdatePatchTest)
#include "tst_updatepatch.moc"
