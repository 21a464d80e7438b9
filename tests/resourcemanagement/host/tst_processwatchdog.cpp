/*
 * Checks when a ZDrovProcessWatchDog asks the plugin runner for its plugin. Two things must have
 * happened first, in either order: the thread timing has been notified and an object stands
 * registered as "zpluginrunner". Runner takes that place, writes down what it is asked and answers
 * true without loading anything, so a test plays the loaded plugin by registering an object
 * itself.
 */
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "resourcemanagement/host/zdrovprocesswatchdog.h"
#include "support/shell/shellapplication.h"
#include "support/testmain.h"

class Runner : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool run(const QString &name, const QString &argument, const QString &library, const QString &kind)
    {
        // The four values joined by bars; an empty argument leaves two bars in a row, as in
        // duvevider||libduvevider.so|dll.
        requests << QStringList{name, argument, library, kind}.join('|');
        return true;
    }

    QStringList requests;
};

class ProcessWatchDogTest : public QObject
{
    Q_OBJECT

private slots:
    void asksTheRunnerOnceWhenTheStartIsOver()
    {
        QVERIFY(ZDrovProcessWatchDog::isDisableWatchDog());
        const ZDrovProcessWatchDog watchDog;
        Runner early, runner;
        ZPluginManager::registerPluginInstanceObject("zpluginrunner", &early);
        QVERIFY(early.requests.isEmpty());
        drovApp->getThreadTiming()->notifyThreadTiming();
        QCOMPARE(early.requests, QStringList{"duvevider||libduvevider.so|dll"});
        // A second runner, registered after the request went out, gets none.
        ZPluginManager::registerPluginInstanceObject("zpluginrunner", &runner);
        QVERIFY(runner.requests.isEmpty());
    }

    void waitsForTheRunnerAndThenForThePlugin()
    {
        drovApp->getThreadTiming()->notifyThreadTiming();
        const ZDrovProcessWatchDog watchDog;
        Runner runner;
        ZPluginManager::registerPluginInstanceObject("zpluginrunner", &runner);
        QCOMPARE(runner.requests.size(), 1);
        QVERIFY(!watchDog.isPluginLoaded());

        QObject plugin;
        ZPluginManager::registerPluginInstanceObject("duvevider", &plugin);
        QVERIFY(watchDog.isPluginLoaded());
    }
};

DROV_APP_TEST_MAIN(ProcessWatchDogTest, test::ShellApplication)
#include "tst_processwatchdog.moc"
