#include "zdrovapprunner.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QMutex>
#include <QUuid>

#include <map>

namespace {

constexpr char MonitorEvent[] = "vas_apprun_monitor";
constexpr char PlatformFailEvent[] = "vas_appcenter_platform_fail";
constexpr char RunForProcessHost[] = "drov app runner run app for process host";
constexpr char RunOperation[] = "drov app runner run app";
constexpr char ManagerLoading[] = "success, load app manager";
constexpr char ProxyFrameLauncher[] = "proxyFrame";

// The app manager's result codes that the runner reports.
enum ResultCode {
    AppObjectNull = 0,
    AppManagerNull = 2,
    ParamsInvalid = 6,
    LoadAppFailed = 19,
    LoadAppCanceled = 20,
    StartLoadApp = 1000,
    StartRunApp = 1001,
    LoadAppSucceeded = 1003,
};

const std::map<int, QString> &resultTexts()
{
    static const std::map<int, QString> texts = {
        {0, "failed, app object is null"},
        {1, "failed, app runner is null"},
        {2, "failed, app manager is null"},
        {3, "failed, app center app runner is null"},
        {4, "failed, app center module is null"},
        {5, "failed, appId is empty"},
        {6, "failed, params is valid"},
        {7, "failed, load cef failed or user cancel the operation"},
        {8, "failed, cannot use app store"},
        {9, "failed, have no pending task"},
        {10, "failed, there are pending tasks"},
        {11, "failed, callchain runner is null"},
        {12, "failed, need login"},
        {13, "failed, launcher was not found"},
        {14, "failed, authenticate fail"},
        {15, "failed, entry object is null"},
        {16, "failed, pre-running environment check failed"},
        {17, "failed, task is null"},
        {18, "failed, plugin manager is null"},
        {19, "failed, load app object failed"},
        {20, "failed, cancel load app object"},
        {21, "failed, app object is loading"},
        {22, "failed, load plugin failed"},
        {23, "failed, app store main window is null"},
        {24, "failed, app store proxy is null"},
        {25, "failed, target command is null"},
        {26, "failed, main window is null"},
        {27, "failed, launch mode is silent"},
        {28, "failed, app center delegate is null"},
        {29, "failed, plexa core implement is null"},
        {30, "failed, command object is null"},
        {31, "failed, child process or client is null"},
        {32, "failed, plexa core manager is null"},
        {33, "failed, app load window is null"},
        {34, "failed, file is null"},
        {35, "failed, search app handler is null"},
        {36, "failed, framework dll is null"},
        {37, "failed, load open app manager dll failed"},
        {38, "failed, app entry object is null"},
        {39, "failed, start process failed"},
        {40, "failed, invoke method failed"},
        {41, "failed, launch app failed"},
        {42, "failed, no exe"},
        {43, "failed, plugin path is invalid"},
        {44, "failed, launch widget is null"},
        {45, "failed, host window is null"},
        {46, "failed, content area is null"},
        {47, "failed, launch end"},
        {48, "failed, launch app timeout"},
        {49, "failed, no clientWidget"},
        {1000, "success, start load app object"},
        {1001, "success, start run app object"},
        {1002, "success, app runner start run app"},
        {1003, "success, load app object success"},
        {1004, "success, launch end"},
        {1005, "success, is ai preview mode"},
        {1006, "success, start function operation"},
        {1007, "success, function operation end"},
        {1008, "success, start prepare"},
        {1009, "success, prepare end"},
    };
    return texts;
}

QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

ZDrovAppRunner::ZDrovAppRunner(QObject *parent)
    : QObject(parent)
{
    if (!drovApp)
        return;
    if (const ZDrovProcessHost *host = drovApp->processHost())
        connect(host, &ZDrovProcessHost::drovRunApp, this, &ZDrovAppRunner::on_processHost_drovRunApp);
    if (const ZDrovStartup *startup = drovApp->drovStartupInfo())
        connect(startup, &ZDrovStartup::drovRunApp, this, &ZDrovAppRunner::on_processHost_drovRunApp);
}

ZDrovAppRunner::~ZDrovAppRunner() = default;

QString ZDrovAppRunner::appRunResultText(int code)
{
    const auto found = resultTexts().find(code);
    return found == resultTexts().end() ? QStringLiteral("failed") : found->second;
}

bool ZDrovAppRunner::isAppRunReportEnabled()
{
    static const bool enabled = [] {
        static QMutex mutex;
        const QMutexLocker locker(&mutex);
        zrt::ZPluginsSettings settings(QSettings::UserScope);
        settings.beginGroup("zappmgr");
        if (settings.value("isNeedReport", false).toBool())
            return true;
        const QString deviceId = ZDcInfoCDetail::getGuid();
        return !deviceId.isEmpty() && deviceId.endsWith('4');
    }();
    return enabled;
}

void ZDrovAppRunner::postAppRunMonitorEvent(QVariantMap &session, const QString &appId, const QString &operation,
                                            const QString &result, const QString &source)
{
    if (!isAppRunReportEnabled() || operation.isEmpty() || result.isEmpty())
        return;
    const QString id = appId.isEmpty() ? session.value("app_id").toString() : appId;
    if (id.isEmpty())
        return;
    if (!session.contains("sessionid"))
        session.insert("sessionid", QUuid::createUuid().toString());

    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString consumed =
        session.contains("timestamp") ? QString::number(now - session.value("timestamp").toLongLong()) : "0";
    const ZDcFields fields = {
        {"appid", id},
        {"sessionid", session.value("sessionid").toString()},
        {"lastoperation", session.value("lastoperation").toString()},
        {"operation", operation},
        {"result", result},
        {"timestamp", QString::number(now)},
        {"timeconsumption", consumed},
        {"source", source},
        {"issuccess", result.startsWith("failed") ? "0" : "1"},
    };
    if (ZDcInfoC *statistics = ZDcInfoC::instance())
        statistics->postGeneralEvent(MonitorEvent, fields, ZDcProbability::All);

    session.insert("lastoperation", operation);
    session.insert("timestamp", now);
}

void ZDrovAppRunner::postAppCenterPlatformFailEvent(const QString &appId, const QString &source,
                                                    const QString &position, const QString &reason)
{
    if (ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr) {
        statistics->postGeneralEvent(PlatformFailEvent,
                                     {{"appid", appId}, {"src", source}, {"position", position}, {"reason", reason}},
                                     ZDcProbability::All);
    }
}

void ZDrovAppRunner::postMonitorEvent(const QString &operation, int code, const QString &source)
{
    postAppRunMonitorEvent(m_runnerParams.params, m_runnerParams.appId, operation, appRunResultText(code), source);
}

void ZDrovAppRunner::on_processHost_drovRunApp(const QString &appId, const QString &src, const QString &arguments)
{
    m_runnerParams.clear();
    m_runnerParams.appId = appId;
    m_runnerParams.src = src;
    m_runnerParams.params = ZAppContext::stringToSwitchMap(arguments);

    ZAppMgr *manager = ZAppMgr::getInstance();
    if (!manager) {
        postMonitorEvent(RunForProcessHost, AppManagerNull, src);
        return;
    }
    if (manager->isLoaded()) {
        runApp();
        return;
    }
    postAppRunMonitorEvent(m_runnerParams.params, appId, RunForProcessHost, ManagerLoading, src);
    const bool connected =
        connect(manager, &ZAppMgr::loadFinished, this, &ZDrovAppRunner::onAppMgrLoaded, Qt::UniqueConnection);
    postAppCenterPlatformFailEvent(appId, src, "ZDrovAppRunner::on_processHost_drovRunApp",
                                   QStringLiteral("!appMgr->isLoaded %1").arg(trueOrFalse(connected)));
    manager->init();
}

void ZDrovAppRunner::onAppMgrLoaded()
{
    runApp();
}

void ZDrovAppRunner::runApp()
{
    const QString position = QStringLiteral("ZDrovAppRunner::runApp");
    const QString appId = m_runnerParams.appId;
    const QString src = m_runnerParams.src;
    if (!m_runnerParams.isValid()) {
        postMonitorEvent(RunOperation, ParamsInvalid, src);
        postAppCenterPlatformFailEvent(appId, src, position, "!m_runnerParams.isVaild");
        return;
    }
    ZAppMgr *manager = ZAppMgr::getInstance();
    if (!manager) {
        postMonitorEvent(RunOperation, AppManagerNull, src);
        postAppCenterPlatformFailEvent(appId, src, position, "!appMgr");
        return;
    }
    ZAppObj *app = manager->getApp(appId);
    if (!app) {
        postMonitorEvent(RunOperation, AppObjectNull, src);
        postAppCenterPlatformFailEvent(appId, src, position, "!appObj");
        return;
    }

    const bool proxyFrame =
        app->appProperty("launcherType", QString()).toString().compare(ProxyFrameLauncher, Qt::CaseInsensitive) == 0;
    if (!app->isLoaded() && !proxyFrame) {
        postMonitorEvent(RunOperation, StartLoadApp, src);
        connect(app, &ZAppObj::loadSuccess, this, &ZDrovAppRunner::onAppLoaded, Qt::UniqueConnection);
        connect(app, &ZAppObj::loadFailed, this, &ZDrovAppRunner::onAppLoadFailed, Qt::UniqueConnection);
        const bool connected =
            connect(app, &ZAppObj::loadCanceled, this, &ZDrovAppRunner::onAppLoadCanceled, Qt::UniqueConnection);
        postAppCenterPlatformFailEvent(appId, src, position,
                                       QStringLiteral("!appObj->isLoaded %1").arg(trueOrFalse(connected)));
        app->load(1, 0);
        return;
    }

    postMonitorEvent(RunOperation, StartRunApp, src);
    ZAppContext context;
    context.appId = appId;
    context.mainWindow = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    context.source = src;
    context.switches = m_runnerParams.params;
    context.entrance = 0;
    app->run(context);
    m_runnerParams.clear();
}

bool ZDrovAppRunner::isFromPendingApp() const
{
    // An earlier request's app may finish its load after a newer request came: that outcome is not this one's.
    const ZAppMgr *manager = ZAppMgr::getInstance();
    return m_runnerParams.isValid() && manager && sender() && sender() == manager->getApp(m_runnerParams.appId);
}

void ZDrovAppRunner::onAppLoaded()
{
    if (!isFromPendingApp())
        return;
    postMonitorEvent("ZDrovAppRunner::onAppLoaded", LoadAppSucceeded, {});
    runApp();
}

void ZDrovAppRunner::onAppLoadFailed()
{
    if (!isFromPendingApp())
        return;
    postMonitorEvent("ZDrovAppRunner::onAppLoadFailed", LoadAppFailed, {});
    m_runnerParams.clear();
}

void ZDrovAppRunner::onAppLoadCanceled()
{
    if (!isFromPendingApp())
        return;
    postMonitorEvent("ZDrovAppRunner::onAppLoadCanceled", LoadAppCanceled, {});
    m_runnerParams.clear();
}
