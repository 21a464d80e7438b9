#include "zdrovprocesshost.h"

#include "util/unimplemented.h"

class ZDrovProcessHostPrivate
{
};

ZDrovProcessHost::ZDrovProcessHost(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovProcessHost::initServer(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovProcessHost::isServerListening() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

std::shared_ptr<ZDrovServicesCobClient> ZDrovProcessHost::cobClient(int)
{
    DROV_UNIMPLEMENTED();
    return {};
}

std::shared_ptr<ZDrovServicesCobClient> ZDrovProcessHost::getGoodCobClient(int)
{
    DROV_UNIMPLEMENTED();
    return {};
}

std::vector<std::shared_ptr<ZDrovServicesCobClient>> ZDrovProcessHost::directClients() const
{
    DROV_UNIMPLEMENTED();
    return {};
}

ZDrovDirectCallBinder *ZDrovProcessHost::queryDrovClientBinder(const QString &)
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovProcessHost::~ZDrovProcessHost() = default;

void ZDrovProcessHost::on_applicationProcessExit(int pageType, bool crashed)
{
    emit applicationDestroyed(pageType, crashed, QString());
}
