#include "app/boot/packagededition.h"
#include "app/boot/systemdescription.h"
#include "app/boot/zdrovsplashscreen.h"
#include "app/requests/openrequest.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zglasseffectview.h"
#include "dozovov/theme/zlitestyle.h"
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
#include "zrt/settings.h"

#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QThreadPool>
#include <QX11Info>
#include <QtTest>

#include <sys/resource.h>

namespace {

/// Holds the selection by which a compositor tells that it runs.
class CompositorStandIn
{
public:
    CompositorStandIn()
    {
        xcb_connection_t *connection = QX11Info::connection();
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, QX11Info::appRootWindow(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(QX11Info::appScreen());
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.constData()),
                                  nullptr),
            &std::free);
        xcb_set_selection_owner(connection, m_window, atom ? atom->atom : XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    ~CompositorStandIn()
    {
        xcb_destroy_window(QX11Info::connection(), m_window);
        xcb_flush(QX11Info::connection());
    }

private:
    const xcb_window_t m_window = xcb_generate_id(QX11Info::connection());
};

} // namespace

class ApplicationServicesTest : public QObject
{
    Q_OBJECT

private slots:
    // The statistics service is ready before the managers that post to it: the installation's id that decides its
    // sampling is stored while the application object is built.
    void statisticsAreReadyOnceTheApplicationIsBuilt()
    {
        QVERIFY(!zrt::ZCommonSettings().value("InfoGUID").toString().isEmpty());
    }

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
        QCOMPARE(texts[InfoType::Memory], "1.5/8 GB");
        QCOMPARE(texts[InfoType::Drives], "/: 100 GB");
        // A memory's type is named where it is known, apart from its sizes.
        details.memory = {"DDR4", "1.5", "8 GB"};
        QCOMPARE(describeSystem(details, "/suite")[InfoType::Memory], "DDR4 SDRAM: 1.5/8 GB");
    }

    // The system is described in the form that the readers of the text for debugging know: the architecture in
    // brackets right after the name, then the build and the version, each only when known.
    void systemDescriptionKeepsItsForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all known") << "Debian GNU/Linux 12 (bookworm)"
                                   << "12"
                                   << "x86_64"
                                   << "6.1.0-28-amd64"
                                   << "Debian GNU/Linux 12 (bookworm)(x86_64) Build 6.1.0-28-amd64 v12";
        QTest::newRow("no build") << "Linux"
                                  << "3.2"
                                  << "x86_64"
                                  << ""
                                  << "Linux(x86_64) v3.2";
        QTest::newRow("name alone") << "Hedge"
                                    << ""
                                    << ""
                                    << ""
                                    << "Hedge";
        QTest::newRow("no name") << ""
                                 << "12"
                                 << "x86_64"
                                 << "6.1.0"
                                 << "";
    }

    void systemDescriptionKeepsItsForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QString, arch);
        QFETCH(QString, build);
        QFETCH(QString, expected);
        ZHostSysInfoUtils::Details details;
        details.systemName = name;
        details.systemVersion = version;
        details.systemArch = arch;
        details.systemBuild = build;
        QCOMPARE(describeSystem(details, "/suite")[ZDrovSysInfo::InfoType::System], expected);
    }

    void versionInformationReachesTheClipboard()
    {
        test::setSwitches({{"VersionDescription", QJsonObject{{"type", "Beta 3"}}}});
        ZDrovSysInfo *info = drovApp->sysInfo();
        info->generateDetailInfo(ZDrovSysInfo::Action::CopyToClipboard, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!info->isGeneratingDetailInfo(), test::Patience);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.startsWith("ARDO Office - Beta Version\nv" + info->appVersion() + "-beta\n/"), qPrintable(text));
        // The memory in use and in all, in words that read.
        QVERIFY2(text.contains(QRegularExpression("\\n\\d+\\.\\d/\\d+\\.\\d GB\\n")), qPrintable(text));
    }

    // The information centre waits for the pieces; a copy asked for meanwhile is refused and takes nothing from it.
    void aRefusedCopyLeavesTheRunningGatheringAlone()
    {
        ZDrovSysInfo *info = drovApp->sysInfo();
        QTRY_VERIFY_WITH_TIMEOUT(!info->isGeneratingDetailInfo(), test::Patience);
        QGuiApplication::clipboard()->setText("untouched");
        QSignalSpy stored(info, &ZDrovSysInfo::detailInfoStored);
        info->generateDetailInfo(ZDrovSysInfo::Action::StoreSeparately, nullptr);
        QVERIFY(info->isGeneratingDetailInfo());
        info->generateDetailInfo(ZDrovSysInfo::Action::CopyToClipboard, nullptr);
        QVERIFY(stored.wait(test::Patience));
        QCOMPARE(QGuiApplication::clipboard()->text(), "untouched");
        QVERIFY(info->infoString(ZDrovSysInfo::InfoType::Product).startsWith("ARDO Office"));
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

    // The last test, because the shell's own style does not come back.
    void menuOfAStyleOfAnotherKindGetsGlassWhereACompositorRuns()
    {
        if (test::VirtualScreen::composited())
            QSKIP("The screen has a compositor of its own from the start");
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QMenu opaque;
        opaque.ensurePolished();
        QVERIFY(!opaque.findChild<ZGlassEffectView *>());

        const CompositorStandIn compositor;
        QTRY_VERIFY(QX11Info::isCompositingManagerRunning());
        QMenu menu;
        menu.addAction("Item");
        menu.ensurePolished();
        const auto *glass = menu.findChild<ZGlassEffectView *>();
        QVERIFY(glass);
        QCOMPARE(glass->radius(), ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme("QMenu", "menu-radius")));
        QVERIFY(glass->radius() > 0);
        const QImage picture = menu.grab().toImage();
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(picture.pixelColor(picture.rect().center()).alpha(), 255);
    }
};

DROV_APP_TEST_MAIN(ApplicationServicesTest, test::ShellApplication)
#include "tst_applicationservices.moc"
