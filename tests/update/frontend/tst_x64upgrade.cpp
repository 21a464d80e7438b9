/*
 * Drives ZX64UpgradeManager through its dialogs with mouse clicks while a test server plays the
 * download source. Before each test, init() clears the installer path and points the upgrade
 * switch at /package. The test then adds a route, calls popup() and looks up the visible dialog by
 * its title. Results are read from four places: the manager's signals, the posted click and show
 * events, the log, and the files at and beside the installer path. The server, that path and the
 * switch are shared by the tests, so a manager's route has to be in place before its download
 * starts.
 */
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/widgets/zliteprogressbar.h"
#include "support/downloadserver.h"
#include "support/eventually.h"
#include "support/files.h"
#include "support/recorded.h"
#include "support/signing.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "update/frontend/zx64upgrademanager.h"
#include "zrt/info.h"
#include "zrt/signature.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr char ClickEvent[] = "zdrovane_abnormalpage_upgradeclick";
constexpr char ShowEvent[] = "zdrovane_abnormalpage_upgradeshow";
// Half of it, 200000 bytes, is what the held routes let through, which puts the bar at exactly 50.
constexpr qint64 PackageSize = 400000;
// 128 MiB, that is 134217728 bytes, enough for the time of the checks to stand out against the
// time of a click.
constexpr qint64 LargeInstaller = qint64(128) << 20;

// Hidden dialogs are passed over even when the title matches, so a null result means that no such
// dialog is on the screen. That lets the tests use it both to fetch a dialog and as a condition to
// wait for.
ZLiteContentDlg *shownDialog(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<ZLiteContentDlg *>(widget);
        if (dialog && dialog->isVisible() && dialog->title() == title)
            return dialog;
    }
    return nullptr;
}

/// Presses a dialog's button with the mouse: 2 is the highlighted one, 0 the other.
void press(ZLiteContentDlg *dialog, ZLiteContentDlg::ButtonType type)
{
    // A failed QVERIFY returns from this helper only. The calling test runs on to its next check,
    // with the failure already recorded.
    QVERIFY(dialog);
    ZLiteButton *button = dialog->button(type);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Gives one entry for each posted event, in order. An event without the field adds an empty
// string, so positions still match the events.
QStringList valuesOf(const char *event, const char *field)
{
    QStringList values;
    for (const QVariantMap &fields : test::postedEvents(event))
        values << fields.value(field).toString();
    return values;
}

QByteArray stubBytes()
{
    return test::readFile(QCoreApplication::applicationDirPath() + "/zstub");
}

} // namespace

class TestX64Upgrade : public QObject
{
    Q_OBJECT

    test::DownloadServer server;
    const QString path = ZX64UpgradeManager::installerPath();

    void serve(const QString &url)
    {
        // The whole switch is replaced by one entry under the name for this architecture. An empty
        // url leads popup() straight to the failure dialog, which aFailureOffersARetry() relies
        // on.
        test::setSwitches({{ZX64UpgradeManager::upgradeConfigName(), QJsonObject{{"server", url}}}});
    }

private slots:
    void init()
    {
        // Some tests end with a reply still held back, and this lets it go before the next test
        // uses the server.
        server.release();
        QFile::remove(path);
        // The started installer leaves this file. A leftover would satisfy the wait for a start at
        // once and break the check that a refused installer did not run.
        QFile::remove(path + ".ran");
        serve(server.url("/package").toString());
    }

    void cleanup()
    {
        // A dialog left visible would be found by title in the next test. The cast gives null for
        // other widgets, and deleting null does nothing.
        for (QWidget *widget : QApplication::topLevelWidgets())
            delete qobject_cast<ZLiteContentDlg *>(widget);
    }

    void theArchitectureChoosesThePackage()
    {
        // This is the architecture of the running machine, not the one the test was built for. Any
        // other value than x86_64 is expected to take the x86 names.
        const bool x64 = QSysInfo::currentCpuArchitecture() == "x86_64";
        QCOMPARE(ZX64UpgradeManager::isNativeX64System(), x64);
        QCOMPARE(ZX64UpgradeManager::upgradeConfigName(), x64 ? "UpgradeX64Ardo" : "UpgradeX86Ardo");
        QVERIFY(path.endsWith(x64 ? "/x64upgrade/install64" : "/x86upgrade/install32"));
    }

    void theDownloadGoesToTheBackgroundAndComesBackAtItsPercent()
    {
        const QByteArray body(PackageSize, 'x');
        // The last value holds the reply after that many bytes until server.release(), so the bar
        // stands still at 200000 of 400000, or 50 percent.
        server.addRoute("/package", {200, body, {}, -1, PackageSize / 2});
        ZX64UpgradeManager manager(nullptr);
        QSignalSpy back(&manager, &ZX64UpgradeManager::sigClickedBackDownload);
        manager.popup();
        ZLiteContentDlg *dialog = shownDialog("VersionUpgrade");
        QVERIFY(dialog);
        auto *bar = dialog->findChild<ZLiteProgressBar *>();
        QVERIFY(bar);
        BECOMES(bar->value(), 50);

        // On this dialog CancelButton sends the download to the background, and ConfirmButton
        // gives it up.
        press(dialog, ZLiteContentDlg::CancelButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(back.count(), 1);
        // The second popup() must bring back the same dialog and join the running download: the
        // request count stays at 1.
        manager.popup();
        QCOMPARE(shownDialog("VersionUpgrade"), dialog);
        QCOMPARE(bar->value(), 50);
        QCOMPARE(server.requests().count("/package"), 1);

        server.release();
        EVENTUALLY(shownDialog("Download Succeed"));
        QCOMPARE(test::readFile(path), body);
        QVERIFY(!shownDialog("VersionUpgrade"));
        // The list is cut from the last "downloading" on, so events of earlier popups and tests do
        // not count.
        QCOMPARE(valuesOf(ShowEvent, "show").mid(valuesOf(ShowEvent, "show").lastIndexOf("downloading")),
                 (QStringList{"downloading", "complete"}));
    }

    // Without the shell's domains, the Referer is empty.
    void theRequestCarriesItsHeaders()
    {
        server.addRoute("/package", {200, "bytes"});
        ZX64UpgradeManager manager(nullptr);
        manager.popup();
        EVENTUALLY(shownDialog("Download Succeed"));
        QCOMPARE(server.requestHeader("/package", "Cache-Control"), "max-age=900");
        QVERIFY(server.requestHeader("/package", "User-Agent").contains(qPrintable(zrt::info::version())));
    }

    void aCancelMidwayIsNoFailureAndLeavesNoFile_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close button") << true;
    }
    void aCancelMidwayIsNoFailureAndLeavesNoFile()
    {
        QFETCH(bool, closeButton);
        server.addRoute("/package", {200, QByteArray(PackageSize, 'x'), {}, -1, PackageSize / 2});
        ZX64UpgradeManager manager(nullptr);
        QSignalSpy cancelled(&manager, &ZX64UpgradeManager::sigClickedCancelDownload);
        manager.popup();
        ZLiteContentDlg *dialog = shownDialog("VersionUpgrade");
        QVERIFY(dialog);
        BECOMES(dialog->findChild<ZLiteProgressBar *>()->value(), 50);
        // Both ways out must emit the same signal once. They differ only in the click event that
        // they post.
        if (closeButton)
            dialog->reject();
        else
            press(dialog, ZLiteContentDlg::ConfirmButton);
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(valuesOf(ClickEvent, "click").last(), closeButton ? "downloadingclose" : "downloadingcancel");
        // The rest of the body is let go only after the cancel. The wait gives a late reply time
        // to open a dialog or write a file, since an absence cannot be waited for.
        server.release();
        QTest::qWait(200);
        QVERIFY(!shownDialog("Download Failed"));
        QVERIFY(!shownDialog("VersionUpgrade"));
        QVERIFY(!valuesOf(ShowEvent, "show").endsWith("loadexception"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(path + ".part"));
    }

    void aFailureOffersARetry()
    {
        // With no address, the failure dialog has to be there when popup() returns, so it is
        // looked up without waiting.
        serve(QString());
        ZX64UpgradeManager manager(nullptr);
        QSignalSpy retried(&manager, &ZX64UpgradeManager::sigClickedRetry);
        manager.popup();
        ZLiteContentDlg *failed = shownDialog("Download Failed");
        QVERIFY(failed);
        QVERIFY(!shownDialog("VersionUpgrade"));

        // The working address is set after the manager has failed, so the retry succeeds only if
        // it reads the switch again.
        serve(server.url("/package").toString());
        server.addRoute("/package", {200, "bytes"});
        press(failed, ZLiteContentDlg::CancelButton);
        QCOMPARE(retried.count(), 1);
        QCOMPARE(valuesOf(ClickEvent, "click").last(), "loadagain");
        EVENTUALLY(shownDialog("Download Succeed"));
    }

    void theProgressIsAPercentOfTheTotal_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<int>("percent");
        // A total of 0 must not be divided by. 2 of 3 is 66.7 and gives 66, 20 of 10 would be 200
        // and stops at 100, and -1 of 10 would be -10 and stops at 0.
        QTest::newRow("unknown total") << qint64(0) << qint64(10) << 0;
        QTest::newRow("truncated") << qint64(3) << qint64(2) << 66;
        QTest::newRow("beyond the total") << qint64(10) << qint64(20) << 100;
        QTest::newRow("negative") << qint64(10) << qint64(-1) << 0;
    }
    void theProgressIsAPercentOfTheTotal()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, received);
        QFETCH(int, percent);
        // Held from the first byte, so that no real progress overwrites the value set by the
        // direct call below.
        server.addRoute("/package", {200, QByteArray(PackageSize, 'x'), {}, -1, 0});
        ZX64UpgradeManager manager(nullptr);
        manager.popup();
        ZLiteContentDlg *dialog = shownDialog("VersionUpgrade");
        QVERIFY(dialog);
        // The total comes before the received bytes, the reverse of
        // QNetworkReply::downloadProgress.
        manager.onDownloadProgress(0, total, received);
        QCOMPARE(dialog->findChild<ZLiteProgressBar *>()->value(), percent);
        manager.onCancelDownload();
    }

    void onlyASignedInstallerStarts_data()
    {
        QTest::addColumn<QByteArray>("package");
        QTest::addColumn<bool>("starts");
        const QByteArray stub = stubBytes();
        QByteArray changed = stub;
        // Flipping the lowest bit always gives a different byte and keeps the length, so only the
        // content can give the change away.
        changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
        QTest::newRow("signed") << stub << true;
        QTest::newRow("a changed byte") << changed << false;
        QTest::newRow("no trailer") << stub.chopped(80) << false;
    }
    void onlyASignedInstallerStarts()
    {
        QFETCH(QByteArray, package);
        QFETCH(bool, starts);
        QVERIFY(!package.isEmpty());
        // The stand-in installer finds its library beside it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString library = QFileInfo(path).absolutePath() + "/libos.so";
        // QFile::copy does not overwrite, and init() leaves the library in place, so later rows
        // use the first copy.
        if (!QFile::exists(library))
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/libos.so", library));
        server.addRoute("/package", {200, package});
        ZX64UpgradeManager manager(nullptr);
        QSignalSpy install(&manager, &ZX64UpgradeManager::sigClickedInstall);
        manager.popup();
        EVENTUALLY(shownDialog("Download Succeed"));
        // Counted before the click, so that only a refusal caused by this click ends the wait
        // below.
        const int refusals = test::logText().count("verifyFileCertSign fail");
        press(shownDialog("Download Succeed"), ZLiteContentDlg::CancelButton);
        QCOMPARE(install.count(), 1);
        if (starts) {
            EVENTUALLY(QFile::exists(path + ".ran"));
            QCOMPARE(test::readFile(path + ".ran"), "[]\n");
            const QStringList clicks = valuesOf(ClickEvent, "click");
            // The click posts "installnow", and "install" follows once the installer is accepted.
            // A refused one stops at "installnow".
            QCOMPARE(clicks.mid(clicks.size() - 2), (QStringList{"installnow", "install"}));
            QCOMPARE(valuesOf(ShowEvent, "show").last(), "installation");
        } else {
            // The missing .ran file proves something only after the refusal is logged; before
            // that, the check might still be running.
            EVENTUALLY(test::logText().count("verifyFileCertSign fail") > refusals);
            QVERIFY(!QFile::exists(path + ".ran"));
            QCOMPARE(valuesOf(ClickEvent, "click").last(), "installnow");
            QCOMPARE(valuesOf(ShowEvent, "show").last(), "complete");
        }
    }

    // The checks of an installer of some hundred megabytes read it whole several times: the window goes on meanwhile.
    void aLargeInstallerIsCheckedWhileTheWindowGoesOn()
    {
        server.addRoute("/package", {200, stubBytes()});
        ZX64UpgradeManager manager(nullptr);
        manager.popup();
        EVENTUALLY(shownDialog("Download Succeed"));
        // The stand-in installer with a payload of zeros behind it, which takes no room on the disk, signed anew.
        {
            QFile installer(path);
            // The old trailer is cut off first, or it would stay between the program and the zeros
            // that the second resize adds.
            QVERIFY(installer.resize(installer.size() - zrt::zsafe::TrailerSize) && installer.resize(LargeInstaller));
        }
        test::signFile(path);
        const QString library = QFileInfo(path).absolutePath() + "/libos.so";
        if (!QFile::exists(library))
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/libos.so", library));

        QElapsedTimer clock;
        clock.start();
        press(shownDialog("Download Succeed"), ZLiteContentDlg::CancelButton);
        // The click is handled before mouseClick returns, so this is the time for which the
        // handler kept the window from going on.
        const qint64 pressed = clock.elapsed();
        QVERIFY(!shownDialog("Download Succeed"));
        EVENTUALLY(QFile::exists(path + ".ran"));
        const qint64 started = clock.elapsed();
        // The limit is a share and not a fixed time, so it suits slow and fast machines: with a
        // start after 400 ms, the click must return in under 100 ms. Checks made inside the click
        // would bring the two times close together.
        QVERIFY2(
            pressed * 4 < started,
            qPrintable(QString("the window was held up for %1 of the %2 ms to the start").arg(pressed).arg(started)));
        QFile::remove(path);
    }

    void notNowClosesOnce()
    {
        server.addRoute("/package", {200, "bytes"});
        ZX64UpgradeManager manager(nullptr);
        QSignalSpy closed(&manager, &ZX64UpgradeManager::sigClosedDialog);
        manager.popup();
        EVENTUALLY(shownDialog("Download Succeed"));
        // Here ConfirmButton is the refusal. The click and the closing of the dialog must give one
        // signal between them.
        press(shownDialog("Download Succeed"), ZLiteContentDlg::ConfirmButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(valuesOf(ClickEvent, "click").last(), "notinstall");
        EVENTUALLY(!shownDialog("Download Succeed"));
    }

    void aNewPopupDeletesAStaleInstaller()
    {
        test::writeFile(path, "stale");
        server.addRoute("/package", {200, QByteArray(PackageSize, 'x'), {}, -1, 0});
        ZX64UpgradeManager manager(nullptr);
        manager.popup();
        // The new body is held at its first byte, so no fresh installer can be here yet. The old
        // one must be gone when popup() returns.
        QVERIFY(!QFile::exists(path));
        manager.onCancelDownload();
    }
};

DROV_GUI_TEST_MAIN(TestX64Upgrade)
#include "tst_x64upgrade.moc"
