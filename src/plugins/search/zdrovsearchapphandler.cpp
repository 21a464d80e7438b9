#include "zdrovsearchapphandler.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zappmgr.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/apps/zdrovapprunner.h"

namespace {

constexpr char Operation[] = "search app handler run app";
constexpr char StartPageAppScene[] = "startpage";
constexpr char SearchSource[] = "public_startpage_search";
constexpr char SceneKey[] = "scene";
// The start page's scenes of the search panel.
constexpr int StartPageScene = 0;
constexpr int StartPageSubScene = 1;
// The app manager's kind of search that the panels ask for.
constexpr int SearchAppSceneType = 1;

// The app manager's result codes that these steps report.
constexpr int ResultAppRunnerNull = 1;
constexpr int ResultAppMgrNull = 2;
constexpr int ResultRunnerStartRun = 1002;

bool isStartPageScene(int scene)
{
    return scene == StartPageScene || scene == StartPageSubScene;
}

QVariant errorResult(const QString &message)
{
    return QVariantMap{{"errmsg", message}};
}

} // namespace

ZDrovSearchAppHandler::ZDrovSearchAppHandler(QObject *parent)
    : IZSearchAppHandler(parent)
{
}

QString ZDrovSearchAppHandler::getAppScene(int scene)
{
    return isStartPageScene(scene) ? StartPageAppScene : QString();
}

int ZDrovSearchAppHandler::getSearchPanelScene(const ZAppContext &context)
{
    return context.properties.value(SceneKey, 0).toInt();
}

void ZDrovSearchAppHandler::initAppContext(ZAppContext &context)
{
    if (!isStartPageScene(getSearchPanelScene(context)))
        return;
    QWidget *host = context.mainWindow;
    context.mainWindow = host ? ZDrovApplication::findRelativeDrovMainWindow(host) : nullptr;
    context.entrance = 0;
    context.source = SearchSource;
}

bool ZDrovSearchAppHandler::runApp(const QString &appId, const ZAppContext &context, QVariant &result)
{
    ZAppMgr *manager = ZAppMgr::getInstance();
    if (!manager) {
        QVariantMap session = context.switches;
        ZDrovAppRunner::postAppRunMonitorEvent(session, appId, Operation,
                                               ZDrovAppRunner::appRunResultText(ResultAppMgrNull), context.source);
        result = errorResult("appMgr is null");
        return false;
    }
    ZAppRunner *runner = manager->getAppRunner();
    if (!runner) {
        QVariantMap session = context.switches;
        ZDrovAppRunner::postAppRunMonitorEvent(session, appId, Operation,
                                               ZDrovAppRunner::appRunResultText(ResultAppRunnerNull), context.source);
        result = errorResult("appRunner is null");
        return false;
    }
    ZAppContext copy(context);
    initAppContext(copy);
    auto shared = std::make_shared<ZAppContext>(copy);
    // The event's session values travel with the context into the app.
    ZDrovAppRunner::postAppRunMonitorEvent(shared->switches, appId, Operation,
                                           ZDrovAppRunner::appRunResultText(ResultRunnerStartRun), shared->source);
    return runner->runApp(appId, shared, nullptr, 0);
}

QString ZDrovSearchAppHandler::searchApp(const QString &keyword, int scene, QVariant &result)
{
    ZAppMgr *manager = ZAppMgr::getInstance();
    if (!manager) {
        result = errorResult("appMgr is null");
        return {};
    }
    return manager->appSearch(keyword, getAppScene(scene), SearchAppSceneType);
}
