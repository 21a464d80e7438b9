#include "zdrovlantrelhandler.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/remote/zlantrel.h"
#include "util/settings/log.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

constexpr int FallbackDelayMs = 3000;
constexpr int UnwatchedModule = 0;
constexpr int DpiTargetModule = 85426;
constexpr double WholeNumberTolerance = 1e-6;
constexpr double LargestWholeNumber = 9e18;

struct Module
{
    const char *name;
    int id;
    /// Only the value under the module's own name is cached, not the whole map.
    bool singleValue;
};

constexpr Module Modules[] = {
    {"accessibilityVornConfig", 78862, false},
    {"removedSkinsRetainedConfig", 80201, false},
    {"dockPanelWidthPolicyConfig", 84311, false},
    {"ic-nMapped", 83392, true},
    {"ic-mBind", 83409, true},
    {"ic-NoSPR", UnwatchedModule, true},
    {"dpiTargetVornConfig", DpiTargetModule, false},
    {"htmlDialogVornConfig", 88612, false},
    {"officialCommunitySetting", 87401, false},
};

const Module *findModule(qint64 id)
{
    const Module *found = std::find_if(std::begin(Modules), std::end(Modules), [id](Module m) { return m.id == id; });
    return found != std::end(Modules) ? found : nullptr;
}

QString cacheKeyOfName(const QString &name)
{
    return QString("%1/%2").arg("ardooffice/common/vornlocalconfig", name);
}

/// Invalid for what a module map does not hold: objects, empty arrays and numbers with a fraction.
QVariant storedForm(const QJsonValue &item)
{
    if (item.isBool() || item.isString())
        return item.toVariant();
    if (item.isArray() && !item.toArray().isEmpty())
        return QString::fromUtf8(QJsonDocument(item.toArray()).toJson(QJsonDocument::Compact));
    const double number = item.toDouble();
    if (item.isDouble() && std::abs(number) < LargestWholeNumber
        && std::abs(number - std::trunc(number)) < WholeNumberTolerance)
        return qint64(std::llround(number));
    return {};
}

} // namespace

ZDrovLantrelHandler::ZDrovLantrelHandler(QObject *parent)
    : QObject(parent)
{
    ZThreadTiming *timing = zcoreApp ? zcoreApp->getThreadTiming() : nullptr;
    if (timing && !timing->isThreadTimingFinished())
        connect(timing, &ZThreadTiming::threadTiming, this, &ZDrovLantrelHandler::onThreadTimingAddLantrel);
    else
        onThreadTimingAddLantrel();
}

int ZDrovLantrelHandler::lantrelProjectIdByName(const QString &name)
{
    for (const Module &module : Modules) {
        if (name == module.name)
            return module.id;
    }
    return 0;
}

QVariant ZDrovLantrelHandler::localConfigValue(const QString &name, const QString &key, const QVariant &defaultValue)
{
    return zrt::zcc::value(cacheKeyOfName(name)).toMap().value(key, defaultValue);
}

QString ZDrovLantrelHandler::localCacheKey(qint64 moduleId)
{
    const Module *module = findModule(moduleId);
    return module ? cacheKeyOfName(module->name) : QString();
}

void ZDrovLantrelHandler::onThreadTimingAddLantrel()
{
    ZLantrel *client = ZLantrel::getInstance();
    if (!client)
        return;
    for (const Module &module : Modules) {
        if (module.id == UnwatchedModule)
            continue;
        client->addWatch(ZLantrel::DefaultProject, module.id, this, &ZDrovLantrelHandler::onWatchVornNotify);
        m_pending.append(module.id);
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ZDrovLantrelHandler::onWatchVornTimeout);
    m_timer.start(FallbackDelayMs);
}

void ZDrovLantrelHandler::onWatchVornNotify(qint64, qint64 moduleId)
{
    m_pending.removeAll(moduleId);
    if (m_pending.isEmpty())
        m_timer.stop();

    const QVariantMap config = readModuleConfig(moduleId);
    if (!config.isEmpty() && config != m_cache.value(moduleId)) {
        m_cache.insert(moduleId, config);
        emit sigLantrelConfigUpdateNotify(moduleId, config);
        updateLocalLantrelConfigCache(moduleId, config);
    }
    if (moduleId == DpiTargetModule && !config.value("fontsizeAdjustmentSwitch", true).toBool())
        zrt::ZCommonSettings().remove("Application Settings/dpiTarget");
}

void ZDrovLantrelHandler::onWatchVornTimeout()
{
    if (m_pending.isEmpty())
        return;
    QStringList lateModules;
    // A receiver may run the event loop, and so change the list.
    for (const qint64 moduleId : QList<qint64>(m_pending)) {
        if (m_cache.contains(moduleId))
            continue;
        lateModules << QString::number(moduleId);
        if (const QVariantMap config = zrt::zcc::value(localCacheKey(moduleId)).toMap(); !config.isEmpty())
            emit sigLantrelConfigUpdateNotify(moduleId, config);
    }
    writeLogInfo(
        QString("wait lantrel timeout(3s), load local zccconfigcache, listVornModuleId: %1").arg(lateModules.join(',')),
        "ZDrovLantrelHandler::onWatchVornTimeout");
}

QVariantMap ZDrovLantrelHandler::readModuleConfig(qint64 moduleId)
{
    QVariantMap config;
    const QJsonObject items = ZLantrel::groupConfig(moduleId);
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (const QVariant value = storedForm(*item); value.isValid() && !item.key().isEmpty())
            config.insert(item.key(), value);
    }
    return config;
}

void ZDrovLantrelHandler::updateLocalLantrelConfigCache(qint64 moduleId, const QVariantMap &config)
{
    static constexpr char Context[] = "ZDrovLantrelHandler::updateLocalLantrelConfigCache";
    const Module *module = findModule(moduleId);
    if (config.isEmpty() || !module)
        return;
    const QVariant value = module->singleValue ? config.value(module->name) : config;
    if (!value.isNull()) {
        zrt::zcc::flushWrite(localCacheKey(moduleId), value, [](bool ok, auto &&...) {
            writeLogInfo(QString("zrt::zcc::flushWrite,  configInfo callback-result: %1").arg(int(ok)), Context);
        });
    }
    writeLogInfo(QString("configInfo: %1, moduleId: %2 update local cache")
                     .arg(JsonHelper::convertVariantToString(config), QString::number(moduleId)),
                 Context);
}
