/*
 * Checks which applications ZPrestart asks the host to launch under each configured strategy, and
 * that the first window sets off this work together with the prefetching of files. The recording
 * launcher is handed out by GetHostInterface() in place of a real host, and the tests read the
 * names and paths that it has collected.
 */
#include "resourcemanagement/process/standinprocess.h"

#include "dozovov/task/zthreadtaskposter.h"
#include "os/backgroundio.h"
#include "os/programs.h"
#include "resourcemanagement/resources/zprestart.h"
#include "support/eventually.h"
#include "support/shell/tabbedwindow.h"
#include "support/testmain.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <future>

namespace {

/// Launches nothing, and notes what it is asked for.
struct RecordingLauncher final : IZHostInterface, IZBootAccelerator
{
    IZBootAccelerator *bootAccelerator() override { return this; }
    IZHostStartupInfoProvider *startupInfoProvider() override { return nullptr; }

    QString queryParameter(const QString &) const override { return {}; }
    void setParameter(const QString &, const QString &) override {}
    void notifyServerReady() override {}
    int launchClient(const QString &appName, int prestartType) override
    {
        // Launches of another type are not noted, so that they cannot disturb the lists that the
        // tests compare.
        if (prestartType == ZDrovClientProcessProxy::PreStartByShell)
            prestarted << appName;
        return -1;
    }
    void prefetchFile(const QString &path) override
    {
        // The priority read is that of the thread that makes the call. A path asked for at another
        // priority is left out, so the contains() checks below fail for it.
        if (os::threadIoPriority() == os::BackgroundIoPriority)
            prefetchedInBackground << path;
    }

    QStringList prestarted;
    QStringList prefetchedInBackground;
} launcher;

void setStrategy(const QVariant &strategy, const QString &appointedApp = {})
{
    zrt::ZPluginsSettings settings;
    // Clears the group first, so that an invalid strategy leaves the value unset and the default
    // applies, whatever an earlier row has stored.
    settings.remove("zprestart");
    if (strategy.isValid())
        settings.setValue("zprestart/PrestartStrategy", strategy);
    settings.setValue("zprestart/PrestartAppoitApp", appointedApp);
}

} // namespace

void GetHostInterface(IZHostInterface **host)
{
    *host = &launcher;
}

class TestPrestart : public QObject
{
    Q_OBJECT

private slots:
    void init() { launcher.prestarted.clear(); }

    void theFirstWindowStartsTheBackgroundWork()
    {
        setStrategy(3, "slyd");
        const test::TabbedWindow window;
        BECOMES(launcher.prestarted, QStringList{"slyd"});
        QVERIFY(!test::processManager()->getClientProcessProxy(ZDrovPage::pageSlyd)->isForeground());

        // A task posted afterwards must run at the priority of the test's own thread; background
        // priority must not stay behind on a thread that serves later tasks.
        std::promise<int> priorityAfterwards;
        drovApp->resourceManager()->taskPoster()->postTask(
            [&](const std::atomic_bool &) { priorityAfterwards.set_value(os::threadIoPriority()); }, "test");
        QCOMPARE(priorityAfterwards.get_future().get(), os::threadIoPriority());
        if (zrt::isVldTurnedOn())
            QSKIP("Nothing is prefetched under a memory checker");
        QVERIFY(launcher.prefetchedInBackground.contains(os::libraryPath("zstartpage")));
        QVERIFY(launcher.prefetchedInBackground.contains(os::programPath(os::Program::Document)));
    }

    void followsTheStrategy_data()
    {
        QTest::addColumn<QVariant>("strategy");
        QTest::addColumn<QString>("appointedApp");
        QTest::addColumn<QStringList>("prestarted");
        QTest::newRow("all") << QVariant(1) << "" << QStringList{"ardo", "calq", "slyd", "pdf"};
        // With no strategy stored, the name comes from prestartapptype, which the test sets to
        // pdf; the appointed calq is ignored.
        QTest::newRow("often used, by default") << QVariant() << "calq" << QStringList{"pdf"};
        QTest::newRow("appointed") << QVariant(3) << "CALQ" << QStringList{"calq"};
        QTest::newRow("appointed, unknown") << QVariant(3) << "ofd" << QStringList();
        // A value that is no number starts nothing, unlike an unset one, which means the default.
        QTest::newRow("no number") << QVariant("all") << "calq" << QStringList();
    }

    void followsTheStrategy()
    {
        QFETCH(QVariant, strategy);
        QFETCH(QString, appointedApp);
        QFETCH(QStringList, prestarted);
        setStrategy(strategy, appointedApp);
        zrt::zcc::setValue("ardooffice/plugins/duradera/prestartapptype", "pdf");

        ZPrestart prestart;
        prestart.start();
        // Rows that expect no launch find the list empty from the start, so pending events are
        // handled first to let an unwanted launch show.
        QCoreApplication::processEvents();
        BECOMES(launcher.prestarted, prestarted);
    }
};

DROV_APP_TEST_MAIN(TestPrestart, test::ShellApplication)
#include "tst_prestart.moc"
