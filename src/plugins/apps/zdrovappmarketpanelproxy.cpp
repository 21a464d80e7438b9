#include "zdrovappmarketpanelproxy.h"

#include "diagnostics/trace/zdrovperfutil.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QRect>
#include <QWidget>

namespace {

constexpr char LogTag[] = "appmarketpanel";
constexpr char Module[] = "zdrovappmarket";
constexpr char ManagerName[] = "__ZDrovAppMarketPanelManager__";

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

void logError(const char *operation, const char *format)
{
    ZxLoggerLite::writeError(LogTag, QString::fromLatin1(format).arg(QStringLiteral("ZDrovAppMarketPanelProxy::")
                                                                     + QLatin1String(operation)));
}

bool isSwitchedOn()
{
    return zrt::zcmc::support(QStringLiteral("StartpageAppMarket"));
}

bool storedEntranceVisible(const char *operation)
{
    static const bool visible = [operation] {
        zrt::ZPluginsSettings settings;
        settings.beginGroup(Module);
        const bool value = settings.value(QStringLiteral("appMarketEntranceVisible"), true).toBool();
        ZxLoggerLite::writeInfo(LogTag,
                                QStringLiteral("%1, bEntranceVisibleInReg = %2")
                                    .arg(QStringLiteral("ZDrovAppMarketPanelProxy::") + operation, flag(value)));
        return value;
    }();
    return visible;
}

} // namespace

ZDrovAppMarketPanelProxy::ZDrovAppMarketPanelProxy(QObject *parent)
    : QObject(parent)
{
}

ZDrovAppMarketPanelProxy *ZDrovAppMarketPanelProxy::instance()
{
    static ZDrovAppMarketPanelProxy *const proxy = new ZDrovAppMarketPanelProxy(QCoreApplication::instance());
    return proxy;
}

bool ZDrovAppMarketPanelProxy::isAppMarketAvailable() const
{
    return isSwitchedOn() && storedEntranceVisible("isAppMarketAvailable");
}

QObject *ZDrovAppMarketPanelProxy::popupAppMarketPanel(QWidget *parent, const QRect &rect)
{
    if (!m_inited)
        init();
    if (!m_appMarketPanelImpl) {
        logError("popupAppMarketPanel", "%1, m_appMarketPanelImpl is nullptr");
        return nullptr;
    }
    QObject *panel = nullptr;
    QMetaObject::invokeMethod(m_appMarketPanelImpl, "popupAppMarketPanel", Q_RETURN_ARG(QObject *, panel),
                              Q_ARG(QWidget *, parent), Q_ARG(QRect, rect));
    return panel;
}

void ZDrovAppMarketPanelProxy::onPluginMgrLoadFinished()
{
    init();
}

void ZDrovAppMarketPanelProxy::onPluginLoadFinished()
{
    init();
}

void ZDrovAppMarketPanelProxy::init()
{
    if (m_inited)
        return;
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (!isSwitchedOn() || !storedEntranceVisible("init") || !plugins)
        return;
    if (!plugins->isLoadFinished()) {
        // Every early request waits once more; the first run that succeeds makes the later ones return at once.
        connect(plugins, &ZPluginManager::loadFinished, this, &ZDrovAppMarketPanelProxy::onPluginMgrLoadFinished);
        return;
    }
    const ZDrovScopeStubPerfUtil perf(QStringLiteral("DrovaneAppMarketInit"),
                                      QStringLiteral("ZDrovAppMarketPanelProxy::init"), true);
    if (loadDll())
        registerAppMarketPanelImpl();
    else
        logError("init", "%1, Plugin failed to load!");
}

bool ZDrovAppMarketPanelProxy::loadDll()
{
    ZPluginManager *plugins = ZPluginManager::getInstance();
    ZLibraries *libraries = zcoreApp ? zcoreApp->libraries() : nullptr;
    if (!plugins || !libraries) {
        logError("loadDll", "%1, load plugin filed!");
        return false;
    }
    const QString path = plugins->getPluginPath(Module);
    if (path.isEmpty()) {
        logError("loadDll", "%1, plugin path is empty!");
        return false;
    }
    return libraries->load(Module, path);
}

void ZDrovAppMarketPanelProxy::registerAppMarketPanelImpl()
{
    ZLibraries *libraries = zcoreApp ? zcoreApp->libraries() : nullptr;
    if (!libraries) {
        logError("registerAppMarketPanelImpl", "%1, drovApp or ZLibrary is nullptr");
        return;
    }
    if (!libraries->item(Module)) {
        logError("registerAppMarketPanelImpl", "%1, QLibrary of zdrovworkarea.dll is nullptr");
        return;
    }
    auto *entry = libraries->resolve<void()>(Module, "RegisterAppMarketPanelImpl");
    if (!entry) {
        logError("registerAppMarketPanelImpl", "%1, createImpl function pointer is nullptr");
        return;
    }
    entry();
    m_appMarketPanelImpl = ZPluginManager::getPluginInstanceObject(ManagerName);
    if (m_appMarketPanelImpl) {
        m_inited = true;
        emit sigAppMarketPanelInitSuccessful();
    }
}
