#include "zdrovprocesshost.h"

#include "app/zdrovapplication.h"
#include "cloud/recent/zdrovrecentfileproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/ipc/zipcserverconnection.h"
#include "dozovov/ipc/zipcservertoclientchannel.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovaneipcserver.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "resourcemanagement/host/zdrovserviceshandler.h"
#include "resourcemanagement/process/zdrovclientprocessmanager.h"
#include "resourcemanagement/process/zdrovclientprocessproxy.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"

#include <map>

namespace {

bool isDirectCallMode()
{
    return drovApp && drovApp->isDirectCallMode();
}

bool canRunInProcess(int pageType)
{
    return pageType == ZDrovPage::pageArdo || pageType == ZDrovPage::pageCalq || pageType == ZDrovPage::pageSlyd
           || pageType == ZDrovPage::pageMarrel;
}

const ZDrovClientProcessProxy *processOf(int pageType)
{
    const ZDrovResourceManager *resources = drovApp ? drovApp->resourceManager() : nullptr;
    ZDrovClientProcessManager *manager = resources ? resources->clientProcessMgr() : nullptr;
    return manager ? manager->getClientProcessProxy(pageType) : nullptr;
}

} // namespace

class ZDrovProcessHostPrivate
{
public:
    /// One connected document process.
    struct Peer
    {
        std::shared_ptr<ZIPCProcessor> processor;
        /// Made on first use.
        std::shared_ptr<ZDrovServicesCobClient> client;
        std::shared_ptr<ZIPCServerConnection> connection;
    };

    std::shared_ptr<ZDrovServicesCobClient> clientOver(quint32 socketDescriptor)
    {
        const auto found = connections.find(socketDescriptor);
        if (found == connections.end())
            return {};
        Peer &peer = found->second;
        if (!peer.client)
            peer.client =
                std::make_shared<ZDrovServicesCobClient>(std::make_shared<ZIPCServerToClientChannel>(peer.connection));
        return peer.client;
    }

    std::map<quint32, Peer> connections;
    // By application name.
    QMap<QString, std::shared_ptr<ZDrovServicesCobClient>> directCobClients;
    std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> directHandler;
    std::map<QString, ZDrovDirectCallBinder> binders;
    // Last, so that it stops listening before the rest goes.
    std::unique_ptr<ZDrovaneIPCServer> server;
};

ZDrovProcessHost::ZDrovProcessHost(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovProcessHostPrivate>())
{
    // For receivers that queue the signals.
    qRegisterMetaType<QMap<QString, QString>>();

    if (isDirectCallMode() && drovApp->isEnableDrovApp())
        d->directHandler = createDirectServicesHandler(this);
}

ZDrovProcessHost::~ZDrovProcessHost() = default;

void ZDrovProcessHost::initServer(const QString &name)
{
    if (!d->server)
        d->server = std::make_unique<ZDrovaneIPCServer>(name, this);
    if (!d->server->isListening() && !isDirectCallMode())
        d->server->serve(name);
}

bool ZDrovProcessHost::isServerListening() const
{
    return d->server && d->server->isListening();
}

std::shared_ptr<ZIPCServerConnection> ZDrovProcessHost::incomingConnection(quint32 socketDescriptor)
{
    ZDrovProcessHostPrivate::Peer &peer = d->connections[socketDescriptor];
    if (!peer.processor)
        peer.processor = createServicesProcessor(this, int(socketDescriptor));
    if (!peer.processor) {
        d->connections.erase(socketDescriptor);
        ZxLoggerLite::writeError(QStringLiteral("ZDrovProcessHost"),
                                 QStringLiteral("connection %1 of a document process refused: the service cannot be "
                                                "served without its code")
                                     .arg(socketDescriptor));
        return {};
    }
    peer.connection = std::make_shared<ZIPCServerConnection>(peer.processor, socketDescriptor);
    connect(peer.connection.get(), &ZIPCServerConnection::connectionFinished, this,
            &ZDrovProcessHost::on_connectionFinished);
    return peer.connection;
}

void ZDrovProcessHost::on_connectionFinished()
{
    const auto *connection = qobject_cast<ZIPCServerConnection *>(sender());
    if (!connection)
        return;

    const quint32 descriptor = connection->getSocketDescriptor();
    d->connections.erase(descriptor);
    // Queued like the signals of the process's last calls, which it must not overtake.
    QMetaObject::invokeMethod(
        this, [this, descriptor] { emit clientDisconnected(int(descriptor)); }, Qt::QueuedConnection);
}

std::shared_ptr<ZDrovServicesCobClient> ZDrovProcessHost::cobClient(int pageType)
{
    const ZDrovClientProcessProxy *process = processOf(pageType);
    if (!process || !process->isValid())
        return {};
    if (isDirectCallMode() && canRunInProcess(pageType))
        return d->directCobClients.value(ZDrovPage::pageTypeToAppName(ZDrovPage::WidgetType(pageType)));
    return d->clientOver(quint32(process->desc()));
}

std::shared_ptr<ZDrovServicesCobClient> ZDrovProcessHost::getGoodCobClient(int pageType)
{
    ZDrovProcessHost *host = drovApp ? drovApp->processHost() : nullptr;
    auto client = host ? host->cobClient(pageType) : nullptr;
    return client && client->isGood() ? client : nullptr;
}

std::vector<std::shared_ptr<ZDrovServicesCobClient>> ZDrovProcessHost::directClients() const
{
    return {d->directCobClients.cbegin(), d->directCobClients.cend()};
}

ZDrovDirectCallBinder *ZDrovProcessHost::queryDrovClientBinder(const QString &appName)
{
    ZDrovDirectCallBinder &binder = d->binders[appName];
    if (!binder.client) {
        const auto client = std::make_shared<ZDrovServicesCobClient>();
        d->directCobClients.insert(appName, client);
        binder.handler = d->directHandler.get();
        binder.client = client.get();
    }
    return &binder;
}

void ZDrovProcessHost::rodiAppChildAdded(const QString &appName, qint32 childId, bool flag)
{
    emit sigRodiAppChildAdded(ZDrovPage::appNameToPageType(appName), childId, flag);
}

void ZDrovProcessHost::rodiAppChildRemoved(const QString &appName, qint32 childId)
{
    emit sigRodiAppChildRemoved(ZDrovPage::appNameToPageType(appName), childId);
}

void ZDrovProcessHost::on_notifyUpdateLocalFile(const QString &appName, const QString &filePath)
{
    if (ZDrovRecentFileProxy *recentFiles = drovApp ? drovApp->recentFileProxy() : nullptr)
        recentFiles->recordOpenedLocalFile(appName, filePath);
}

void ZDrovProcessHost::on_applicationProcessExit(int pageType, bool crashed)
{
    emit applicationDestroyed(pageType, crashed, QString());
}
