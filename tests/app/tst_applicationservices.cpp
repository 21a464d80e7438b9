#include "app/boot/packagededition.h"
#include "app/boot/systemdescription.h"
#include "app/boot/zdrovsplashscreen.h"
#include "app/requests/openrequest.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/memoryprotection.h"
#include "os/opener.h"
#include "os/registry.h"
#include "os/systeminfo.h"
#include "support/peer.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"

#include <QClipboard>
#include <QMenu>
#include <QThreadPool>
#include <QtTest>

#include <sys/resource.h>

class ApplicationServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void proxyStrategyOfARequest()
    {
        const auto strategy = [](const QByteArray &action) {
            return openRequestProxyStrategy({{"operateAction", action.toBase64()}});
        };
        QCOMPARE(strategy(R"({"proxyStrategy": 1})"), ZDrovPage::ActivateNone);
        for (const char *action : {"", "{}", "no JSON"})
            QCOMPARE(strategy(action), ZDrovPage::ActivateLast);
    }

    void firstFileDecidesThePageType()
    {
        QCOMPARE(openRequestPageType({"a.pos"}, "ardo"), ZDrovPluginWidget::pageProcessonlocal);
        QCOMPARE(openRequestPageType({"a.POS", "b.pos"}, "calq"), ZDrovPluginWidget::pageCalq);
        QCOMPARE(openRequestPageType({"a.msg"}, "ardo"), ZDrovPluginWidget::pageArdo);
        test::setSwitches({{"EmailFileCapability", true}});
        QCOMPARE(openRequestPageType({"a.msg"}, "ardo"), ZDrovPluginWidget::pageEmailFile);
    }

    void extendedCommandLeavesAnEmptyEntry()
    {
        QVariantMap options;
        QCOMPARE(takeExtendedCommand({"extcmd:x=0", "b", "extcmd:x=1"}, options), (QStringList{"", "b", ""}));
        QCOMPARE(options, (QVariantMap{{"extcmd", "x=1"}}));
    }

    void mediaFilesGoToTheDesktop()
    {
        const QTemporaryDir folder;
        const QString song = folder.filePath("a.MP3");
        const QString link = folder.filePath("link");
        const QString letter = folder.filePath("b.docx");
        test::writeFile(song, "x");
        test::writeFile(letter, "x");
        QVERIFY(QFile::link(song, link));

        std::atomic_int opened = 0;
        const os::Opener desktop =
            os::setOpener([&](const QString &target) { return opened += QUrl(target).toLocalFile() == song; });
        QStringList files = {song, link, letter};
        openMediaFilesWithSystem(files);
        QThreadPool::globalInstance()->waitForDone();
        os::setOpener(desktop);
        QCOMPARE(files, QStringList{letter});
        QCOMPARE(opened.load(), 2);
    }

    void menusAreRestyledUnlessTheyOptOut()
    {
        for (const bool legacy : {false, true}) {
            QMenu menu;
            menu.setProperty(ZLiteUi::Prop_UseLegacyQtStyle, legacy);
            menu.ensurePolished();
            QCOMPARE(menu.windowFlags().testFlag(Qt::WindowStaysOnTopHint), !legacy);
        }
    }

    void touchClosesAMenuOnlyFromOutside()
    {
        QWidget window;
        window.setAttribute(Qt::WA_AcceptTouchEvents);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu menu;
        menu.addAction("Item");
        menu.popup(window.mapToGlobal({300, 200}));

        const auto touch = [&](QPoint globalPos) {
            QTouchEvent::TouchPoint point;
            point.setScreenPos(globalPos);
            QTouchEvent event(QEvent::TouchBegin, nullptr, {}, Qt::TouchPointPressed, {point});
            QCoreApplication::sendEvent(window.windowHandle(), &event);
        };
        touch(menu.geometry().center());
        QVERIFY(menu.isVisible());
        touch(window.mapToGlobal({10, 10}));
        QVERIFY(!menu.isVisible());
    }

    void startWithoutLauncherSplashStillFinishesIt()
    {
        ZDrovSplashScreen splash;
        const std::unique_ptr<ZDrovMainWindow> window(drovApp->newDrovMainWindow());
        const QSignalSpy finished(window.get(), &ZDrovMainWindow::mainWindowSplashFinished);
        splash.start(nullptr);
        splash.setFirstMainWindow(window.get());
        QVERIFY(!window->isFakeHidden());
        window->show();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, test::Patience);
    }

    void systemDescriptionLeavesOutWhatIsUnknown()
    {
        using InfoType = ZDrovSysInfo::InfoType;
        ZHostSysInfoUtils::Details details;
        details.systemName = "System";
        details.systemVersion = "12";
        details.cpuMaxClock = "3 GHz";
        details.baseBoardName = "Board";
        details.gpus = {{"One", "", "1.0"}, {"", "1 GB", ""}, {"Two", "2 GB", ""}};
        details.memory = {"", "1.5", "8 GB"};
        details.sysDrive = details.extraDrive = {"/: ", "", "100 GB"};

        const auto texts = describeSystem(details, "/suite");
        QCOMPARE(texts[InfoType::InstallRoot], "/suite");
        QCOMPARE(texts[InfoType::System], "System v12");
        QCOMPARE(texts[InfoType::Processor], "Board");
        QCOMPARE(texts[InfoType::Graphics], "One, Driver v1.0\nTwo, 2 GB");
        QCOMPARE(texts[InfoType::Memory], "SDRAM:1.5/8 GB");
        QCOMPARE(texts[InfoType::Drives], "/: 100 GB");
    }

    void versionInformationReachesTheClipboard()
    {
        test::setSwitches({{"VersionDescription", QJsonObject{{"type", "Beta 3"}}}});
        ZDrovSysInfo *info = drovApp->sysInfo();
        info->generateDetailInfo(ZDrovSysInfo::Action::CopyToClipboard, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!info->isGeneratingDetailInfo(), test::Patience);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.startsWith("Ardo - Beta Version\nv" + info->appVersion() + "-beta\n/"), qPrintable(text));
        QVERIFY(text.contains("SDRAM:"));
    }

    void packagedEditionRecordsInstallThenUpgrade()
    {
        const QTemporaryDir folder;
        os::Registry::relocateMachineHive(folder.filePath("machine"));
        os::Registry machine(os::Hive::Machine, os::Registry::productKey("6.0/Common"));
        os::Registry user(os::Hive::User, os::Registry::productKey("6.0/Common"));
        machine.setValues({{"InstallRoot", "/store/ZovurudorStudioPackageApp_1"}, {"Version", "1"}});
        _repairUwpRegistry();
        QCOMPARE(user.value("InstallType"), "install");
        QCOMPARE(user.value("Version"), "1");

        user.setValue("RealInstallTime", "long ago");
        machine.setValue("InstallRoot", "/store/ZovurudorStudioPackageApp_2");
        _repairUwpRegistry();
        QCOMPARE(user.value("InstallType"), "upgrade");
        QCOMPARE(user.value("InstallRoot"), machine.value("InstallRoot"));
        QCOMPARE(user.value("RealInstallTime"), "long ago");
    }

    void standbyMemoryRescuesAFailedAllocation()
    {
#if __has_feature(address_sanitizer)
        QSKIP("The sanitizer's allocator calls no new-handler");
#endif
        constexpr quint64 Megabyte = 1 << 20;
        QVERIFY(os::reserveStandbyMemory(400 * Megabyte));
        rlimit limit = {};
        getrlimit(RLIMIT_AS, &limit);
        const rlimit tight = {os::processMemory(QCoreApplication::applicationPid()).virtualSize, limit.rlim_max};
        setrlimit(RLIMIT_AS, &tight);
        const std::unique_ptr<char[]> block(new (std::nothrow) char[200 * Megabyte]);
        setrlimit(RLIMIT_AS, &limit);
        QVERIFY(block);
        QVERIFY(os::remainingStandbyMemory() < 300 * Megabyte);
    }
};

DROV_APP_TEST_MAIN(ApplicationServicesTest, test::ShellApplication)
#include "tst_applicationservices.moc"
