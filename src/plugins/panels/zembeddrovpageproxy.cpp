#include "zembeddrovpageproxy.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/dirs.h"

#include <QWidget>

namespace {

constexpr char LogTag[] = "zembeddrov";
constexpr char ManagerName[] = "__ZEmbedDrovPageFactory__";

void log(const QString &text)
{
    ZxLoggerLite::writeInfo(LogTag, text);
}

QString qualified(const char *operation)
{
    return QStringLiteral("ZEmbedDrovPageProxy::") + QLatin1String(operation);
}

QString libraryName()
{
    static const QString name = [] {
        const QString registered = ZDrovPluginWidget::getLibraryName(ZDrovPluginWidget::embedDrovPage);
        return registered.isEmpty() ? zrt::dirs::getLibRelativePath(QStringLiteral("zembeddrovpage"), {}) : registered;
    }();
    return name;
}

ZLibraries *libraries()
{
    return zcoreApp ? zcoreApp->libraries() : nullptr;
}

// "1" for an application object without a library registry, "null" without an application object.
QString applicationState()
{
    return zcoreApp ? QStringLiteral("1") : QStringLiteral("null");
}

} // namespace

ZEmbedDrovPageProxy::ZEmbedDrovPageProxy(QObject *parent)
    : QObject(parent)
{
}

bool ZEmbedDrovPageProxy::isEmbedPageEnabled()
{
    static const bool enabled = [] {
        ZDrovPluginSettings settings;
        settings.beginGroup(QStringLiteral("zembeddrov"));
        const bool value = settings.value(QStringLiteral("isEnableEmbedPage"), true).toBool();
        log(QStringLiteral("isEnableEmbedPage=%1").arg(int(value)));
        return value;
    }();
    return enabled;
}

ZEmbedDrovPageProxy *ZEmbedDrovPageProxy::instance()
{
    if (!isEmbedPageEnabled())
        return nullptr;
    static ZEmbedDrovPageProxy *const proxy = [] {
        auto *made = new ZEmbedDrovPageProxy(QCoreApplication::instance());
        qRegisterMetaType<ZAppContext>("ZAppContext");
        if (QCoreApplication *app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, made, &ZEmbedDrovPageProxy::term);
        return made;
    }();
    return proxy;
}

bool ZEmbedDrovPageProxy::init()
{
    if (!isEmbedPageEnabled())
        return false;
    if (m_inited)
        return bool(m_managerImpl);
    // One attempt per process: a missing module is not looked for again at every page.
    m_inited = true;
    if (loadDll())
        createManagerImpl();
    const bool held = bool(m_managerImpl);
    log(QStringLiteral("%1, init=%2").arg(qualified("init")).arg(int(held)));
    return held;
}

bool ZEmbedDrovPageProxy::loadDll()
{
    if (!isEmbedPageEnabled())
        return false;
    if (ZLibraries *registry = libraries())
        return registry->load(libraryName(), {});
    log(QStringLiteral("%1, error, drovApp=%2").arg(qualified("loadDll"), applicationState()));
    return false;
}

bool ZEmbedDrovPageProxy::createManagerImpl()
{
    const QString operation = qualified("createManagerImpl");
    if (!zcoreApp) {
        log(QStringLiteral("%1, error, drovApp=%2").arg(operation, applicationState()));
        return false;
    }
    ZLibraries *registry = libraries();
    if (!registry || !registry->item(libraryName())) {
        log(QStringLiteral("%1, error, lib=null").arg(operation));
        return false;
    }
    if (auto *create = registry->resolve<void()>(libraryName(), "CreateManagerImpl")) {
        create();
        if (QObject *manager = ZPluginManager::getPluginInstanceObject(ManagerName))
            m_managerImpl = manager;
    }
    log(QStringLiteral("%1, managerImpl=%2")
            .arg(operation, m_managerImpl ? QStringLiteral("1") : QStringLiteral("null")));
    return bool(m_managerImpl);
}

void ZEmbedDrovPageProxy::deleteManagerImpl()
{
    ZLibraries *registry = libraries();
    auto *destroy = registry ? registry->resolve<void()>(libraryName(), "DeleteManagerImpl") : nullptr;
    if (!destroy)
        return;
    destroy();
    log(QStringLiteral("%1, deleteImpl success").arg(qualified("deleteManagerImpl")));
}

void ZEmbedDrovPageProxy::term()
{
    deleteManagerImpl();
}

QObject *ZEmbedDrovPageProxy::managerFor(const char *operation, const QString &detail)
{
    if (!m_inited)
        init();
    if (!m_managerImpl)
        log(QStringLiteral("%1, error managerImpl=Null%2").arg(qualified(operation), detail));
    return m_managerImpl;
}

int ZEmbedDrovPageProxy::launchClient(const QString &appName, int prestartType, QWidget *parent)
{
    if (!isEmbedPageEnabled())
        return 0;
    int pid = -1;
    QObject *manager = managerFor("launchClient");
    if (!manager)
        return pid;
    QMetaObject::invokeMethod(manager, "launchClient", Q_RETURN_ARG(int, pid), Q_ARG(QString, appName),
                              Q_ARG(int, prestartType), Q_ARG(QWidget *, parent));
    log(QStringLiteral("%1, appName=%2, prestartType=%3, pid=%4")
            .arg(qualified("launchClient"), appName, QString::number(prestartType), QString::number(pid)));
    return pid;
}

bool ZEmbedDrovPageProxy::forwardSupportCreatePage(const QString &notifyText, QGenericArgument first,
                                                   QGenericArgument second, QGenericArgument third)
{
    // Without the module nothing vetoes the page.
    bool supported = true;
    QObject *manager = managerFor("supportCreatePage");
    if (!manager)
        return supported;
    QMetaObject::invokeMethod(manager, "supportCreatePage", Q_RETURN_ARG(bool, supported), first, second, third);
    log(QStringLiteral("%1, notifyCmd=%2").arg(qualified("supportCreatePage"), notifyText));
    return supported;
}

bool ZEmbedDrovPageProxy::supportCreatePage(const QString &notifyText, const QVariantMap &params)
{
    return isEmbedPageEnabled()
           && forwardSupportCreatePage(notifyText, Q_ARG(QString, notifyText), Q_ARG(QVariantMap, params));
}

bool ZEmbedDrovPageProxy::supportCreatePage(const ZAppContext &context, const QString &notifyText,
                                            const QVariantMap &params)
{
    return isEmbedPageEnabled()
           && forwardSupportCreatePage(notifyText, Q_ARG(ZAppContext, context), Q_ARG(QString, notifyText),
                                       Q_ARG(QVariantMap, params));
}

bool ZEmbedDrovPageProxy::openIndependentModeApp(const QString &appName, const QString &argument)
{
    if (!isEmbedPageEnabled())
        return false;
    // Nothing has opened until a manager says so.
    bool opened = false;
    QObject *manager =
        managerFor("openIndependentModeApp", QStringLiteral(", appName=%1, args=%2").arg(appName, argument));
    if (!manager)
        return opened;
    QMetaObject::invokeMethod(manager, "openIndependentModeApp", Q_RETURN_ARG(bool, opened), Q_ARG(QString, appName),
                              Q_ARG(QString, argument));
    log(QStringLiteral("%1, appName=%2, args=%3").arg(qualified("openIndependentModeApp"), appName, argument));
    return opened;
}
