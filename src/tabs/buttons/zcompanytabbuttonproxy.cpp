#include "zcompanytabbuttonproxy.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "pages/model/zdrovsubpage.h"
#include "zrt/dirs.h"
#include "zrt/zlibrary.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char PluginName[] = "zcompanytabbutton";
constexpr char ManagerEntry[] = "GetCompanyTabButtonMgr";
// The plug-in's action for a sub page added to or removed from a bar.
constexpr int PageAction = 1;

using GetManager = QObject *(QObject *proxy, const QVariantMap &params);

// The plug-in's library, loaded once for the process.
zrt::zsafe::ZLibrary &pluginLibrary()
{
    static zrt::zsafe::ZLibrary library;
    return library;
}

} // namespace

ZCompanyTabButtonProxy::ZCompanyTabButtonProxy(QObject *parent)
    : QObject(parent)
{
}

ZCompanyTabButtonProxy *ZCompanyTabButtonProxy::instance()
{
    static ZCompanyTabButtonProxy *proxy = new ZCompanyTabButtonProxy(QCoreApplication::instance());
    return proxy;
}

void ZCompanyTabButtonProxy::ensureButtonProxyWithPluginLoaded()
{
    ZPerfScope perf("ZCompanyTabButtonProxy::ensureButtonProxyWithPluginLoaded");
    if (std::exchange(m_loadTried, true))
        return;
    const QString tag = QStringLiteral("ZCompanyTabButtonProxy::ensureButtonProxyWithPluginLoaded");
    const QString path = getPluginPath();
    if (!m_manager && !path.isEmpty() && QFileInfo::exists(path)) {
        zrt::zsafe::ZLibrary &library = pluginLibrary();
        library.setFileName(path);
        if (!library.loadPlugin()) {
            ZxLoggerLite::writeInfo(tag, "lib load failed");
        } else if (auto *getManager = library.resolve<GetManager>(ManagerEntry)) {
            m_manager = getManager(this, {});
        } else {
            ZxLoggerLite::writeInfo(tag, "proxy load failed");
        }
    }
    if (m_manager) {
        connect(m_manager, SIGNAL(sig_requestInsertButton(QWidget *, QWidget *, int)), this,
                SIGNAL(sig_requestInsertButton(QWidget *, QWidget *, int)), Qt::DirectConnection);
        connect(m_manager, SIGNAL(sig_requestRemoveButton(QWidget *, QWidget *)), this,
                SIGNAL(sig_requestRemoveButton(QWidget *, QWidget *)), Qt::DirectConnection);
    }
    if (ZPluginManager *plugins = drovApp ? drovApp->getPluginMgr() : nullptr) {
        if (plugins->isLoadFinished())
            QMetaObject::invokeMethod(this, &ZCompanyTabButtonProxy::onPluginMgrLoadFinished, Qt::QueuedConnection);
        else
            connect(plugins, &ZPluginManager::loadFinished, this, &ZCompanyTabButtonProxy::onPluginMgrLoadFinished);
    }
}

QString ZCompanyTabButtonProxy::getPluginPath() const
{
    QString pluginPath;
    const ZPluginManager *plugins = ZPluginManager::getInstance();
    if (plugins && plugins->isLoadFinished())
        pluginPath = plugins->getPluginFrameworkPath(PluginName, true);
    if (pluginPath.isEmpty())
        pluginPath = zrt::dirs::frameworks() + zrt::dirs::getPathFlattening("/addons") + QDir::separator() + PluginName;
    const QString libraryPath = QDir(pluginPath).absoluteFilePath(zrt::getLibFileName(PluginName));
    ZxLoggerLite::writeInfo(
        "ZCompanyTabButtonProxy::getPluginPath",
        QStringLiteral("getPluginPath : pluginPath: %1, libraryPath: %2 ").arg(pluginPath, libraryPath));
    return libraryPath;
}

bool ZCompanyTabButtonProxy::handleNotifyActionByTabbar(int type, const QVariantMap &params, QVariantMap &result)
{
    bool handled = false;
    if (m_manager) {
        // The plug-in declares the action by its own enumeration, which is an int.
        QMetaObject::invokeMethod(m_manager, "handleNotifyActionByTabbar", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, handled),
                                  QGenericArgument("ZPlexaTabButtonDef::CompanyTabButton_ActionType", &type),
                                  Q_ARG(const QVariantMap &, params), Q_ARG(QVariantMap &, result));
    }
    ZxLoggerLite::writeInfo(
        "ZCompanyTabButtonProxy::handleNotifyActionByTabbar",
        QStringLiteral("handleNotifyActionByTabbar : actionType: %1, bResult: %2 ").arg(type).arg(int(handled)));
    return handled;
}

void ZCompanyTabButtonProxy::notifyPageChanged(QWidget *hostTabBar, ZDrovSubPage *subPage, bool adding)
{
    if (!m_manager)
        return;
    QVariantMap result;
    handleNotifyActionByTabbar(PageAction,
                               {{"subPage", QVariant::fromValue(subPage)},
                                {"bPageAdding", adding},
                                {"hostTabbar", QVariant::fromValue(hostTabBar)}},
                               result);
}
