// This test is the running instance. A file that does not exist shows, in a message box, that its command has run.

#include "mainwindow/zdrovmainwindow.h"
#include "os/event.h"
#include "os/opener.h"
#include "os/process.h"
#include "os/programs.h"
#include "startup/core/channelformat.h"
#include "startup/core/zdrovstartupsignal.h"
#include "support/eventually.h"
#include "support/shell/shellapplication.h"
#include "support/switches.h"
#include "support/testmain.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovsharedmemory.h"
#include "zrt/origins.h"

#include <QMessageBox>
#include <QMutex>

namespace {

const QString Key = QStringLiteral("ardooffice_starup_object");
const QString Address = QStringLiteral("https://example.org/page");

int launch(const QStringList &arguments)
{
    return test::Peer(os::programName(os::Program::Launcher), arguments).awaitExit();
}

/// Writes as a launcher does, which knows more markers than the command line gives.
void writeToChannel(const QStringList &items)
{
    ZDrovSharedMemory channel(Key);
    channel.attach();
    channel.appendList(Channel::encodeItems(items), Channel::Separator);
    ZDrovStartupSignal::raise(Key);
}

QString pluginLink(const QString &page, const QString &payload)
{
    return "plugin://" + page + u'?' + payload.toUtf8().toBase64();
}

/// How many processes besides this one have the channel open.
int otherChannelHolders()
{
    ZDrovSharedMemory channel(Key);
    return channel.attach() ? channel.attachedProcessCount() - 2 : -1;
}

/// The process that this one has started with that argument, or 0.
qint64 childWithArgument(const QString &argument)
{
    for (const qint64 pid : os::processIds()) {
        if (os::parentProcessId(pid) == qApp->applicationPid() && os::processArguments(pid).contains(argument))
            return pid;
    }
    return 0;
}

} // namespace

class RunningInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This program is not the launcher, so a launch would take its running tag for that of a crashed shell.
        ZArdoOfficeAppSettings().remove("RestartAppInfo");
        m_startup = drovApp->startupInfo();
        m_startup->startCheckMsgTimer();
        m_window = drovApp->newDrovMainWindow();
        m_window->show();

        connect(&m_boxCloser, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_messages << box->text();
                box->accept();
            }
        });
        m_boxCloser.start(20);
    }

    void init() { m_messages.clear(); }

    void commandsWaitForTheEndOfInitialisation()
    {
        QCOMPARE(launch({"early|:appaction|50%"}), 0);
        QCOMPARE(launch({"later", "/smartdispatch_final=x"}), 0);
        QVERIFY(m_messages.isEmpty() && m_startup->smartDispatchFinal().isEmpty());

        QSignalSpy appRuns(m_startup, &ZDrovStartup::drovRunApp);
        m_startup->setProcessInitComplete();
        BECOMES(m_messages, QStringList({"early|:appaction|50% Not a valid file.", "later Not a valid file."}));
        QCOMPARE(m_startup->smartDispatchFinal(), "x");
        QVERIFY(appRuns.isEmpty());
    }

    void smartDispatchValuesServeOneRequest()
    {
        m_startup->setSmartDispatchFinal("new");
        m_startup->setSmartDispatchRealFormat("xlsx");
        m_startup->setSmartDispatchTargetWt("four");
        QVariantMap options{{"smartdispatch_final", "old"}};
        QVERIFY(m_startup->consumeSmartDispatchFlags(options));
        QCOMPARE(options, QVariantMap({{"smartdispatch_final", "old"}, {"smartdispatch_real_format", "xlsx"}}));
        options.clear();
        QVERIFY(!m_startup->consumeSmartDispatchFlags(options));
    }

    void appActionFromAShortcut()
    {
        QSignalSpy appRuns(m_startup, &ZDrovStartup::drovRunApp);
        writeToChannel({":appaction", QByteArray("appId=notes&src=shortcut_taskbar&arguments=a").toBase64()});
        BECOMES(appRuns.size(), 1);
        QCOMPARE(appRuns.first(), QVariantList({"notes", "shortcut_taskbar", "a"}));
        QVERIFY(m_startup->needShowMinimized());
        m_startup->resetNeedShowMinimized();
    }

    void appPageDropsTheFiles()
    {
        writeToChannel({"odropped", ":openAppPage", "/pagetype=none", ":softbusaction?", "seen"});
        BECOMES(m_startup->getSoftbusAction(), "seen");
        writeToChannel({"onext"});
        BECOMES(m_messages, QStringList{"next Not a valid file."});
        QVERIFY(m_startup->getSoftbusAction().isEmpty());
    }

    void openDialogRefusesCommands()
    {
        QDialog dialog(m_window);
        dialog.setModal(true);
        dialog.show();

        // The desktop gets what the browser page would load, in either form of its link, and nothing else.
        struct Opened
        {
            QMutex mutex;
            QStringList targets;
        };
        auto opened = std::make_shared<Opened>();
        os::setOpener([opened](const QString &target) {
            QMutexLocker lock(&opened->mutex);
            opened->targets << target;
            return true;
        });
        const auto targets = [opened] {
            QMutexLocker lock(&opened->mutex);
            return opened->targets;
        };
        QCOMPARE(launch({pluginLink("pageStartPage", "{\"noexcept\":true}")}), 0);
        // A port of this machine where the cloud service's pages were, while no service holds it: whoever listens
        // there now is not the service.
        zrt::origins::rememberServicePage(QUrl("http://127.0.0.1:4719/"));
        for (const QString &refused :
             {QString("javascript:x"), QString("file:///etc/hostname"), QString("{\"url\": \"file:///etc/hostname\"}"),
              QString("mailto:a@example.org"), QString("http://127.0.0.1:4719/member"),
              QString("http://localhost:4719/member")})
            QCOMPARE(launch({pluginLink("pageBrowser", refused)}), 0);
        QCOMPARE(launch({pluginLink("pageBrowser", Address)}), 0);
        QCOMPARE(launch({pluginLink("pageBrowser", "{\"url\": \"" + Address + "\", \"toolbar\": true}")}), 0);
        BECOMES(targets(), QStringList({Address, Address}));
        QVERIFY(m_messages.isEmpty());

        QCOMPARE(launch({"file"}), 0);
        BECOMES(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith("The command cannot be performed"));

        // The link is launched again as an instance of its own, which does not hand it back.
        test::setSwitches({{"CommonOpenAgreetInClient", true}});
        QCOMPARE(launch({pluginLink("pageBrowser", Address)}), 0);
        qint64 pid = 0;
        EVENTUALLY((pid = childWithArgument("/w")) != 0);
        const QStringList arguments = os::processArguments(pid);
        os::Process::open(pid)->kill();
        QVERIFY(arguments.contains(pluginLink("pageBrowser", Address)));
        EVENTUALLY(!os::isProcessAlive(pid));
        // Its files, and so its hold on the channel, may outlast it for a moment.
        EVENTUALLY(otherChannelHolders() == 0);
    }

    void stallMarkerLastsUntilEveryPageAnswers()
    {
        m_startup->jsapiNotRespond(true);
        m_startup->jsapiNotRespond(true);
        m_startup->jsapiNotRespond(false);
        QVERIFY(os::Event::exists("NotRespond_"));
        m_startup->jsapiNotRespond(false);
        QVERIFY(!os::Event::exists("NotRespond_"));
    }

    void stoppedInstanceLetsGoOfChannelAndSignal()
    {
        m_startup->stopCheckMsgTimer();
        QVERIFY(!ZDrovSharedMemory(Key).attach());
        QVERIFY(!os::Event::exists(Key + "_zdsssig_{b50a8c1e239d}"));
    }

private:
    ZDrovStartup *m_startup = nullptr;
    ZDrovMainWindow *m_window = nullptr;
    QTimer m_boxCloser;
    QStringList m_messages;
};

DROV_APP_TEST_MAIN(RunningInstanceTest, test::ShellApplication)
#include "tst_runninginstance.moc"
