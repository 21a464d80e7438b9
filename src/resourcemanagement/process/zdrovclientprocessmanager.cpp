#include "zdrovclientprocessmanager.h"

#include "app/boot/hostinterface.h"
#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "diagnostics/trace/ztrace.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/process.h"
#include "pages/model/zdrovpage.h"
#include "plugins/panels/zembeddrovpageproxy.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/resourcesettings.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "startup/core/zdrovstartup.h"
#include "util/remote/cloudmoduleswitches.h"
#include "zrt/settings.h"

#include <QMessageBox>
#include <QRandomGenerator>
#include <QThread>

#include <cstdlib>

namespace {

constexpr int ServerAttempts = 6;
constexpr int LongestServerRetryDelayMs = 250;
constexpr char CrashTraceVariable[] = "ARDO_CRASH_RELOAD_TRACE";

/// Whether the shell was started to edit an object of another program's document.
bool servesEmbeddedObject(const ZDrovStartup &startup)
{
    // The mode's bits are named by their value, as elsewhere in the start-up record: "bit 2" is the embedding bit,
    // 0x2, not 1 << 2.
    return (startup.getAppMode() & ZDrovStartup::EmbeddingMode) || startup.isChartMode() || startup.isWebShapeMode();
}

} // namespace

ZDrovClientProcessManager::ZDrovClientProcessManager(ZDrovResourceManager *parent)
    : QObject(parent)
{
    connectEvents();

    const QString name = getPrestartedAppName();
    const qint64 pid = getPrestartedAppPid();
    if (!name.isEmpty() && drovApp->isEnableDrovApp() && pid != 0)
        getClientProcessProxy(ZDrovPage::appNameToPageType(name))->create(int(pid));
}

ZDrovClientProcessManager::~ZDrovClientProcessManager() = default;

ZDrovResourceManager *ZDrovClientProcessManager::getResourceManager() const
{
    return static_cast<ZDrovResourceManager *>(parent());
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::getClientProcessProxy(int pageType)
{
    if (ZDrovClientProcessProxy *proxy = m_proxies.value(pageType))
        return proxy;
    return *m_proxies.insert(pageType, new ZDrovClientProcessProxy(this, ZDrovPage::WidgetType(pageType)));
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::current()
{
    return getClientProcessProxy(ZDrovPage::drovPluginWidgetEnd);
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::findClientProcessProxyByDesc(int desc) const
{
    // Every proxy that has no connection holds 0, and no connection has that id.
    if (desc == 0)
        return nullptr;
    for (ZDrovClientProcessProxy *proxy : m_proxies) {
        if (proxy->desc() == desc)
            return proxy;
    }
    return nullptr;
}

ZDrovClientProcessProxy *ZDrovClientProcessManager::findClientProcessProxyByGhostDesc(int desc) const
{
    if (desc == 0)
        return nullptr;
    for (ZDrovClientProcessProxy *proxy : m_proxies) {
        if (proxy->ghostDesc() == desc)
            return proxy;
    }
    return nullptr;
}

QList<ZDrovClientProcessProxy *> ZDrovClientProcessManager::getAllClientProcessProxys() const
{
    return m_proxies.values();
}

QString ZDrovClientProcessManager::queryParamter(const QString &name) const
{
    const IZBootAccelerator *accelerator = getResourceManager()->bootAccelerator();
    return accelerator ? accelerator->queryParameter(name) : QString();
}

void ZDrovClientProcessManager::setParameter(const QString &name, const QString &value)
{
    if (IZBootAccelerator *accelerator = getResourceManager()->bootAccelerator())
        accelerator->setParameter(name, value);
}

QString ZDrovClientProcessManager::getPrestartedAppName() const
{
    if (drovApp->isDrovShelllessMode())
        return QCoreApplication::applicationName();
    return queryParamter(LauncherParameter::PrestartedApp);
}

qint64 ZDrovClientProcessManager::getPrestartedAppPid() const
{
    if (drovApp->isDrovShelllessMode())
        return QCoreApplication::applicationPid();
    return queryParamter(LauncherParameter::PrestartedAppPid).toInt();
}

ZDrovPluginWidget::WidgetType ZDrovClientProcessManager::getPrestartedAppType() const
{
    static const ZDrovPage::WidgetType type = ZDrovPage::appNameToPageType(getPrestartedAppName());
    return type;
}

QString ZDrovClientProcessManager::getPipeToken() const
{
    if (drovApp->isDrovShelllessMode())
        return "pipe_" + QCoreApplication::applicationName() + u'_'
               + QString::number(QCoreApplication::applicationPid());
    return queryParamter(LauncherParameter::PipeToken);
}

QString ZDrovClientProcessManager::generatePipeToken() const
{
    return QStringLiteral("zdrovane.%1.%2.%3")
        .arg(QCoreApplication::applicationPid())
        .arg(quintptr(QThread::currentThreadId()))
        .arg(QRandomGenerator::global()->generate());
}

void ZDrovClientProcessManager::initServer(bool *tokenGenerated)
{
    const ZPerfScope perf("ZDrovClientProcessManager::initServer");
    ZDrovProcessHost *host = drovApp->processHost();
    if (drovApp->isDrovShelllessMode())
        return;

    for (int attemptsLeft = ServerAttempts; !host->isServerListening();) {
        // The launcher's token gets one attempt.
        QString token = std::exchange(m_pipeTokenConsulted, true) ? QString() : getPipeToken();
        if (token.isEmpty()) {
            token = generatePipeToken();
            setParameter(LauncherParameter::PipeToken, token);
            if (tokenGenerated)
                *tokenGenerated = true;
        }

        host->initServer(token);
        if (host->isServerListening()) {
            if (IZBootAccelerator *accelerator = getResourceManager()->bootAccelerator())
                accelerator->notifyServerReady();
        } else if (--attemptsLeft > 0) {
            QThread::msleep(LongestServerRetryDelayMs / attemptsLeft);
        } else {
            QMessageBox::critical(
                nullptr, "Ardo 2019",
                tr("Ardo has encountered a problem and needs to close. We are sorry for the inconvenience."));
            os::exitImmediately(EXIT_FAILURE);
        }
    }
}

int ZDrovClientProcessManager::launchClient(const QString &appName, int prestartType)
{
    ZxLoggerLite::writeInfo("ZDrovane::PERF", "ZDrovClientProcessProxy::create");
    if (const QByteArray context = traceExportContext(); !context.isEmpty())
        zrt::ZCommonSettings().setValue("otel/" + appName, QString::fromUtf8(context));

    const ZTraceSpanScope span("drov.launchClient", ZTraceKind::Step);
    traceSetAttrString("appName", appName);
    traceNumberAttr("prestartType", prestartType);

    const int crashTraceFlags = appName.compare("ardo", Qt::CaseInsensitive) == 0 ? docOpenCrashTraceFlags() : 0;
    if (crashTraceFlags != 0)
        os::setEnvironmentValue(CrashTraceVariable, QString::number(crashTraceFlags));
    IZBootAccelerator *accelerator = getResourceManager()->bootAccelerator();
    const int pid = accelerator ? accelerator->launchClient(appName, prestartType) : -1;
    if (crashTraceFlags != 0)
        os::setEnvironmentValue(CrashTraceVariable, {});

    if (pid == -1)
        traceRecordError("LaunchClientFailed", "create pid failed");
    return pid;
}

int ZDrovClientProcessManager::launchClient(const QString &appName, int prestartType, QWidget *parent)
{
    if (ZDrovPage::appNameToPageType(appName) != ZDrovPage::embedDrovPage)
        return -1;

    const auto log = [&](const QString &format) {
        ZxLoggerLite::writeWarning("ZDrovClientProcessManager", format.arg("ZDrovClientProcessManager::launchClient",
                                                                           appName, QString::number(prestartType)));
    };
    ZEmbedDrovPageProxy *plugin = ZEmbedDrovPageProxy::instance();
    if (!plugin) {
        log("%1, error embedDrov Instance Null. appName=%2, prestartType=%3");
        return -1;
    }
    const int pid = plugin->launchClient(appName, prestartType, parent);
    log("%1, appName=%2, prestartType=%3, result=" + QString::number(pid));
    return pid;
}

void ZDrovClientProcessManager::prestartClient(int pageType)
{
    static const bool enabled = readRegistryDword("enableprestart", 1) != 0;
    const auto type = ZDrovPage::WidgetType(pageType);
    if (!enabled || drovApp->isAppClosing() || getPrestartedAppPid() != 0 || !ZDrovPage::isDocumentPage(type))
        return;
    ZDrovClientProcessProxy *proxy = getClientProcessProxy(type);
    if (proxy->isValid())
        return;

    const ZTraceSpanScope span("drov.ZDrovClientProcessManager.prestartClient", ZTraceKind::Operation);
    proxy->setPrestartType(ZDrovClientProcessProxy::PreStartByShell);
    proxy->create();
    // A proxy that is in the background already still has its new process sent there.
    if (proxy->isForeground()) {
        proxy->setForeground(false);
    } else {
        proxy->suspend();
        proxy->arrangeMemory();
    }
    emit sig_clientPrestarted(proxy);
    if (isPerfToolEnabled())
        perfMarkBegin("DrovaneDelayPrestartHit", ZDrovPage::convertWidgetType(type));
}

void ZDrovClientProcessManager::transmitCommandlineToClient(ZDrovPluginWidget::WidgetType type)
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (!startup)
        return;
    const QString launcherPart =
        servesEmbeddedObject(*startup) ? queryParamter(LauncherParameter::PrestartedAppCommandLine) : QString();
    clientFor(type)->transmitCommandline(startup->appendSupportInfoCmdLine(launcherPart, type),
                                         {this, {}, {}, "ZDrovClientProcessManager::transmitCommandlineToClient"});
}

void ZDrovClientProcessManager::addFirstContainerPage()
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (!startup || !servesEmbeddedObject(*startup))
        return;
    const ZDrovPage::WidgetType type = getPrestartedAppType();
    const ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (type == ZDrovPage::drovPluginWidgetEnd || !window)
        return;
    if (ZDrovPage *page = window->centralArea()->addContainerPage(type))
        page->load();
}
