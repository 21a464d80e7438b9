/*
 * Runs the real shell against a download server that each test fills itself, and judges it by the
 * requests counted there, the files left on disk and the widgets on screen. The two upgrade tests
 * go through crashWithUpgradeOffered, which sets up the offer, kills the document's process and
 * waits for the upgrade link. Their route holds back half of the package until release(), so what
 * happens in between happens at a known 50%. The two picture tests write the switch and the
 * carousel group before the shell starts, then look at the stored list of paths or at the absence
 * of a request.
 */
#include "support/downloadserver.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/shelllog.h"
#include "support/shell/suiterun.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>

#include <csignal>

// The downloads of the update front end with the real shell: the 64-bit upgrade that a crash page offers, and the
// pictures of the check for updates.

namespace {

constexpr qint64 UpgradeGroup = 75653;
constexpr qint64 CarouselGroup = 80499;
constexpr char HomeAddress[] = "https://home.example/";
const QString UpgradeLink = QStringLiteral("ZLiteClickableLabel");
const QString UpgradeText = QStringLiteral("Upgrade to 64-bit Version");

QString installerPath()
{
    // The tests also look beside this path: ".ran" tells that the installer was started, ".part"
    // would be left by a broken-off download.
    return zrt::dirs::officeData() + "/x64upgrade/install64";
}

QByteArray stubBytes()
{
    // The bytes of a program that lies beside the test executable, served as the package so that a
    // downloaded installer can really be run.
    return test::readFile(QCoreApplication::applicationDirPath() + "/zstub");
}

QString md5Of(const QByteArray &bytes)
{
    // toHex() gives lower-case digits, which is why the picture test has to call toUpper() for its
    // third entry.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

bool maps(qint64 pid, const char *library)
{
    // The slash ties the match to the start of a file name, so a library whose name merely ends in
    // this one does not count.
    return test::readFile(QString("/proc/%1/maps").arg(pid)).contains(QByteArray("/") + library);
}

/// A writer's document that has crashed, its crash page offering the 64-bit upgrade from the server.
bool crashWithUpgradeOffered(test::SuiteRun &run, const QUrl &package)
{
    // The home address has no part in the download itself; it comes back as the Referer that the
    // upgrade test compares.
    test::setSwitches({{"UpgradeX64Ardo", QJsonObject{{"support", true}, {"server", package.toString()}}},
                       {"Servers", QJsonObject{{"home", HomeAddress}}}});
    test::writeRemoteGroup(UpgradeGroup, {{"UpgradeX64Ardo", true}});
    // The stand-in installer finds its library beside it.
    QDir().mkpath(QFileInfo(installerPath()).absolutePath());
    QFile::copy(QCoreApplication::applicationDirPath() + "/libos.so",
                QFileInfo(installerPath()).absolutePath() + "/libos.so");

    test::writeFile(run.path("a.docx"), "text");
    if (!run.start({"a.docx"}) || !run.awaitEditing("text"))
        return false;
    // The writer ran out of memory before it crashed.
    zrt::ZCommonSettings().setValue("VirtualMemoryPeakExceeded", true);
    // Without a matching process the pid falls back to INT_MAX, which no process has, so kill()
    // fails. A fallback of 0 would signal the test's own process group.
    kill(pid_t(run.processes("--app=ardo").value(0, INT_MAX)), SIGKILL);
    return bool(run.await("ZDrovWindowCrashCenterWidget")) && bool(run.await(UpgradeLink, UpgradeText));
}

QStringList storedList(const QString &key)
{
    // Sorted, so that the comparison does not hang on the order in which the pictures were
    // recorded.
    QStringList list = zrt::zcc::flushRead(key).toStringList();
    list.sort();
    return list;
}

} // namespace

class TestUpdateDownloads : public QObject
{
    Q_OBJECT

private slots:
    void theUpgradeGoesToTheBackgroundAndInstallsOnlyASignedPackage_data()
    {
        QTest::addColumn<QByteArray>("package");
        QTest::addColumn<bool>("runs");
        const QByteArray stub = stubBytes();
        QByteArray changed = stub;
        // One flipped bit in the middle keeps the size, so both rows pass through the same 50% and
        // the same finished download, and differ only once Install is pressed.
        changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
        QTest::newRow("signed") << stub << true;
        QTest::newRow("a changed byte") << changed << false;
    }
    void theUpgradeGoesToTheBackgroundAndInstallsOnlyASignedPackage()
    {
        QFETCH(QByteArray, package);
        QFETCH(bool, runs);
        // A package smaller than this would mean that the stub was not read, and the halfway stop
        // would prove little.
        QVERIFY(package.size() > 1000);
        test::SuiteRun run;
        test::DownloadServer server;
        server.addRoute("/install64", {200, package, {}, -1, package.size() / 2});
        QVERIFY(crashWithUpgradeOffered(run, server.url("/install64")));

        QVERIFY(run.click(UpgradeLink, UpgradeText));
        QVERIFY(run.await("ZLiteProgressBar", "50%"));
        QCOMPARE(server.requestHeader("/install64", "Cache-Control"), "max-age=900");
        QVERIFY(server.requestHeader("/install64", "User-Agent").contains(zrt::info::version().toUtf8()));
        QCOMPARE(server.requestHeader("/install64", "Referer"), HomeAddress);
        run.savePicture("upgrade-downloading");

        // In the background the download goes on; asking again shows it where it is.
        QVERIFY(run.click("QAbstractButton", "Backend Download"));
        E2E_VERIFY(!run.find("ZLiteProgressBar"));
        QVERIFY(run.click(UpgradeLink, UpgradeText));
        QVERIFY(run.await("ZLiteProgressBar", "50%"));
        // Still one request after the second click: the link brought back the running download and
        // did not begin another.
        QCOMPARE(server.requests().count("/install64"), 1);

        server.release();
        QVERIFY(run.await("ZLiteLabel", "Download Succeed"));
        // Holds for the changed package too: it is stored as it came, and is turned down only at
        // the installation.
        QCOMPARE(test::readFile(installerPath()), package);
        QVERIFY(run.click("QAbstractButton", "Install"));
        if (runs) {
            E2E_VERIFY(QFile::exists(installerPath() + ".ran"));
        } else {
            // That nothing runs cannot be awaited, so the page's going is awaited first, and half
            // a second more gives a wrongly started installer time to leave its mark.
            E2E_VERIFY(!run.find("ZLiteLabel", "Download Succeed"));
            QTest::qWait(500);
            QVERIFY(!QFile::exists(installerPath() + ".ran"));
        }
    }

    void aCancelMidwayLeavesNoFileAndNoFailure()
    {
        test::SuiteRun run;
        test::DownloadServer server;
        const QByteArray package(400000, 'x');
        server.addRoute("/install64", {200, package, {}, -1, package.size() / 2});
        QVERIFY(crashWithUpgradeOffered(run, server.url("/install64")));

        QVERIFY(run.click(UpgradeLink, UpgradeText));
        QVERIFY(run.await("ZLiteProgressBar", "50%"));
        QVERIFY(run.click("QAbstractButton", "Cancel"));
        E2E_VERIFY(!run.find("ZLiteProgressBar"));
        // The held half is let go only after the cancel: a transfer that was still alive would now
        // finish and leave its file or a failure message.
        server.release();
        QTest::qWait(500);
        QVERIFY(!run.find("ZLiteLabel", "Download Failed"));
        QVERIFY(!QFile::exists(installerPath()));
        QVERIFY(!QFile::exists(installerPath() + ".part"));
    }

    void picturesAreCheckedAndAnUpperCaseDigestIsFetchedAtEachStart()
    {
        test::SuiteRun run;
        test::DownloadServer server;
        const QByteArray good = "good picture";
        const QByteArray wrong = "wrong picture";
        server.addRoute("/a.png", {200, good});
        server.addRoute("/b.png", {200, wrong});
        server.addRoute("/c.png", {200, good});
        // The digest is a parameter of its own, so an entry can promise other bytes than the
        // server sends: b.png is announced with the digest of the good picture but serves the
        // wrong one.
        const auto entry = [&](const QString &name, const QString &md5) {
            return QJsonObject{{"imgName", name},
                               {"light_imgUrl_en_US", server.url("/" + name).toString()},
                               {"light_imgMd5_en_US", md5}};
        };
        test::setSwitches({{"DownloadUpdateImgsSource", true}});
        test::writeRemoteGroup(
            CarouselGroup, {{"targetVersion", "12.1.0.2"},
                            {"carouselImgArray", QJsonArray{entry("a.png", md5Of(good)), entry("b.png", md5Of(good)),
                                                            entry("c.png", md5Of(good).toUpper())}}});
        const QString folder =
            zrt::dirs::tolvaneHome() + "/ardo/addons/data/win-i386/zardoupdateui/images/12.1.0.2/en_US";
        const QString key = zrt::zcc::commonPerfix() + "zardoupdateui/images/en_US/lightImgPath";
        // Written in sorted order, as storedList() returns it. The picture with the wrong digest
        // is missing, while the upper-case digest does not keep c.png out.
        const QStringList recorded{folder + "/light_a.png", folder + "/light_c.png"};

        QProcess *shell = run.start();
        QVERIFY(shell);
        E2E_COMPARE(storedList(key), recorded);
        // Shows that the shell itself loaded the library, the one that the last test takes away.
        QVERIFY(maps(shell->processId(), "libzdrovupdateimages.so"));
        QCOMPARE(test::readFile(folder + "/light_a.png"), good);
        QVERIFY(!QFile::exists(folder + "/light_b.png"));
        QCOMPARE(server.requests().count("/c.png"), 1);

        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
        QVERIFY(run.start());
        // The second request for c.png shows that the new shell has reached the list. Only then
        // does the count of 1 for a.png, which stands before it, tell that the stored picture was
        // used again.
        E2E_COMPARE(server.requests().count("/c.png"), 2);
        QCOMPARE(server.requests().count("/a.png"), 1);
        E2E_COMPARE(storedList(key), recorded);
    }

    // Without the pictures' library the switch fetches nothing: the shell logs it and goes on to its start page.
    void withoutTheirLibraryNoPictureIsFetched()
    {
        test::SuiteRun run;
        run.uninstall("libzdrovupdateimages.so");
        test::DownloadServer server;
        server.addRoute("/a.png", {200, "picture"});
        test::setSwitches({{"DownloadUpdateImgsSource", true}});
        test::writeRemoteGroup(
            CarouselGroup,
            {{"targetVersion", "12.1.0.2"},
             {"carouselImgArray", QJsonArray{QJsonObject{{"imgName", "a.png"},
                                                         {"light_imgUrl_en_US", server.url("/a.png").toString()},
                                                         {"light_imgMd5_en_US", md5Of("picture")}}}}});

        QProcess *shell = run.start();
        QVERIFY(shell && run.await("ZStartPage"));
        // The log line is awaited before the requests are counted, since a count of 0 taken
        // earlier could just mean that the shell had not got that far.
        E2E_VERIFY(!test::shellLines(run, "the update pictures in libzdrovupdateimages.so cannot be loaded").isEmpty());
        QCOMPARE(server.requests().count("/a.png"), 0);
        QVERIFY(run.click("ZDrovCloseButton"));
        QCOMPARE(run.awaitExit(*shell), 0);
    }
};

DROV_GUI_TEST_MAIN(TestUpdateDownloads)
#include "tst_updatedownloads.moc"
