#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dockpanel/entries/zdrovtabwebimentrybutton.h"
#include "dockpanel/entries/zombreldockpanelproxy.h"
#include "dockpanel/entries/zwebimdockpanelproxy.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "os/registry.h"
#include "support/files.h"
#include "support/remoteconfig.h"
#include "support/shell/fakeaccount.h"
#include "support/shell/fakecloudchannel.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"
#include "zrt/zcc.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using StringMap = QMap<QString, QString>;

constexpr char OmbrelPmKey[] = "HKEY_CURRENT_USER\\Software\\Tolvane\\OmbrelPM";

void setCliPath(const QString &path)
{
    std::optional<os::Registry> key = os::Registry::fromPath(OmbrelPmKey);
    QVERIFY(key);
    QVERIFY(key->setValue("CliPath", path));
}

QVariant accountValue(const QString &key, const QString &account)
{
    return zrt::zcc::flushRead(zrt::zcc::pluginPerfix() + key, QVariant(), {account});
}

} // namespace

// The proxies behind the tab bars' entries of the collaboration, AI-assistant and instant-messaging panels. The
// switch "CoworkDockEntrance" is off in this process, so the AI assistant's panel holds the collaboration slot.
class TestDockEntries : public QObject
{
    Q_OBJECT

    test::FakeAccount m_account;
    QVector<test::SentCall> m_calls;
    ZDrovCloudSvrProxy *m_cloud = nullptr;

private slots:
    void initTestCase()
    {
        m_cloud = drovApp->cloudService();
        QVERIFY(m_cloud);
        drovApp->getAccountSDK()->attach(std::make_unique<test::FakeAccountSdk>(&m_account));
        m_cloud->setChannel(std::make_unique<test::FakeCloudChannel>(&m_calls));
    }

    void commandsGiveTheirProgram_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::newRow("quoted, with arguments") << "\"/opt/Ombrel PM/ombrel-pm\" \"%1\""
                                                << "/opt/Ombrel PM/ombrel-pm";
        QTest::newRow("unquoted, suffix in capitals") << " /x/OMBREL-PM.EXE --open %1"
                                                      << "/x/OMBREL-PM.EXE";
        QTest::newRow("unquoted, no suffix") << "/opt/ombrel/ombrel-pm --open %1"
                                             << "/opt/ombrel/ombrel-pm";
        QTest::newRow("quote never closed") << "\"/opt/ombrel-pm --x"
                                            << "\"/opt/ombrel-pm --x";
        QTest::newRow("blank") << "   "
                               << "";
    }

    void commandsGiveTheirProgram()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QCOMPARE(ZCoworkDockPanelProxy::extractExecutablePath(command), program);
    }

    void onlyAbsolutePathsWithoutParentStepsAreSafe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");
        QTest::newRow("absolute") << "/opt/ombrel/ombrel-pm" << true;
        QTest::newRow("parent step inside") << "/opt/../bin/ombrel-pm" << false;
        QTest::newRow("parent step first") << "../ombrel-pm" << false;
        QTest::newRow("parent step last") << "/opt/.." << false;
        QTest::newRow("bare name") << "ombrel-pm" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyAbsolutePathsWithoutParentStepsAreSafe()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        QCOMPARE(ZCoworkDockPanelProxy::isSafeAbsolutePath(path), safe);
    }

    void theLocalProgramNeedsItsSandbox()
    {
        QTemporaryDir programs;
        const QString program = programs.filePath("OMBREL-PM");
        test::writeFile(program, "#!/bin/sh\n");
        setCliPath(program);
        // Without the sandbox service the registry is not consulted.
        QCOMPARE(ZCoworkDockPanelProxy::findOmbrelPmPath(), QString());

        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString sandbox = data + "/OmbrelPM/sandbox/service/ombrel-sandbox";
        test::writeFile(sandbox, "");
        QCOMPARE(ZCoworkDockPanelProxy::findOmbrelPmPath(), program);

        setCliPath(programs.path() + "/../" + QFileInfo(programs.path()).fileName() + "/OMBREL-PM");
        QCOMPARE(ZCoworkDockPanelProxy::findOmbrelPmPath(), QString());
        setCliPath(programs.filePath("other-program"));
        QCOMPARE(ZCoworkDockPanelProxy::findOmbrelPmPath(), QString());
        QFile::remove(sandbox);
    }

    void withoutTheEntranceTheAssistantHoldsTheSlot()
    {
        ZCoworkDockPanelProxy *proxy = ZCoworkDockPanelProxy::instance();
        QVERIFY(proxy);
        QVERIFY(!proxy->isConfigEnabled());
        QVERIFY(!proxy->isBtnShow());
        // The change from the initial choice went to every document process.
        const auto notice = std::find_if(m_calls.begin(), m_calls.end(), [](const test::SentCall &call) {
            return call.method == "notifyAllClientActionsMap";
        });
        QVERIFY(notice != m_calls.end());
        const auto record = notice->as<ardo::lumo::NotifyActionsMapArg>();
        QCOMPARE(record.nActionType, 0);
        QCOMPARE(record.mapArgs.at("type"), std::string("coworkDockPanelConfigChanged"));
        QCOMPARE(record.mapArgs.at("enabled"), std::string("false"));
        QCOMPARE(zrt::zcc::flushRead(zrt::zcc::pluginPerfix() + "zcoworkdockpanel/dockpanelEntryConfig"),
                 QVariant(false));

        // A switch to the cowork panel without the local program changes nothing.
        const int sent = m_calls.size();
        ZCoworkDockPanelProxy::switchActivePanel(true);
        QVERIFY(!zrt::zcc::flushRead(zrt::zcc::pluginPerfix() + "zcoworkdockpanel/usePanelPreference").isValid());
        QCOMPARE(m_calls.size(), sent);
        QVERIFY(!proxy->isConfigEnabled());

        // Every change of account hides the tab bars' cowork entry.
        QSignalSpy shown(proxy, &ZCoworkDockPanelProxy::btnShowChanged);
        QSignalSpy changed(proxy, &ZCoworkDockPanelProxy::configEnabledChanged);
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first(), QVariant(false));
        QVERIFY(changed.isEmpty());
    }

    void theAssistantsEntryFollowsTheAccount()
    {
        ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance();
        QVERIFY(proxy);
        QSignalSpy shown(proxy, &ZOmbrelDockPanelProxy::btnShowChanged);
        // Nobody is logged in: hidden, whatever the switches say.
        QVERIFY(!proxy->isEntryVisible());

        // The value stored for the account wins over the switches, which leave the entrance off.
        m_account.user = "u1";
        zrt::zcc::WriteOptions options;
        options.userId = "u1";
        zrt::zcc::flushWrite(zrt::zcc::pluginPerfix() + "zardoombrel/dockpanelEntryConfig", true, {}, {}, options);
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QVERIFY(proxy->isEntryVisible());
        QCOMPARE(shown.last().first(), QVariant(true));

        // The remote configuration is stored for the account and counts at the next change.
        QVERIFY(test::deliverRemoteGroup(ZOmbrelDockPanelProxy::VornModule, {{"isVisible", false}},
                                         ZOmbrelDockPanelProxy::VornProject));
        QTRY_COMPARE(accountValue("zardoombrel/dockpanelEntryConfig", "u1"), QVariant(false));
        QCOMPARE(accountValue("zombreldockpanel/dockpanelSupport", "u1"), QVariant(true));
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QVERIFY(!proxy->isEntryVisible());
        QCOMPARE(shown.last().first(), QVariant(false));

        // Another module of the project is ignored.
        QVERIFY(test::deliverRemoteGroup(ZOmbrelDockPanelProxy::VornModule + 1, {{"isVisible", true}},
                                         ZOmbrelDockPanelProxy::VornProject));
        QCOMPARE(accountValue("zardoombrel/dockpanelEntryConfig", "u1"), QVariant(false));

        m_account.user.clear();
        emit drovApp->getAccountSDK()->currentAccountChanged();
        QVERIFY(!proxy->isEntryVisible());
        QCOMPARE(ombrelComponentName(nullptr), QString("unknown"));
    }

    void theRedPointFollowsTheUnreadCount()
    {
        ZDrovTabWebIMEntryButton button;
        button.show();
        ZDrovTabWebIMEntryButton neverShown;
        const auto count = [this](const QString &n) {
            emit m_cloud->lumoEventObject()->signal_notifyActionsMapDefault(
                StringMap{{"type", "CoopUnreadMsgCountChanged"}, {"count", n}});
        };
        const auto settled = [&](bool on) {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return button.property("redPoint").toBool() == on;
        };
        const QList<QPair<QString, bool>> steps{{"3", true},  {"3", true}, {"0", false},
                                                {"0", false}, {"5", true}, {"x", false}};
        for (const auto &[n, on] : steps) {
            count(n);
            QVERIFY2(settled(on), qPrintable(n));
        }
        QVERIFY(!neverShown.property("redPoint").toBool());

        // Other notices are not counts.
        emit m_cloud->lumoEventObject()->signal_notifyActionsMapDefault(StringMap{{"type", "other"}, {"count", "7"}});
        QVERIFY(settled(false));

        // Pressing the entry clears the point, and the same count does not bring it back.
        count("5");
        QVERIFY(settled(true));
        button.setClickingStyle(true);
        QVERIFY(settled(false));
        count("5");
        QVERIFY(settled(false));

        // A logout clears it; logging in does not bring it back.
        count("6");
        QVERIFY(settled(true));
        emit m_cloud->loginStatusChanged();
        QVERIFY(settled(false));
        QVERIFY(!ZWebIMDockPanelProxy::instance()->hasRedPoint());

        // A button that goes while an update waits is not called.
        auto *gone = new ZDrovTabWebIMEntryButton;
        gone->show();
        count("8");
        delete gone;
        QVERIFY(settled(true));
    }
};

DROV_APP_TEST_MAIN(TestDockEntries, test::ShellApplication)
#include "tst_dockentries.moc"
