#include "zappmgr.h"

#include "zappobj.h"
#include "zunimplemented_p.h"

bool ZAppRunner::runApp(const QString &, std::shared_ptr<ZAppContext>, QObject *, int)
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZAppMgr::ZAppMgr(QObject *parent)
    : QObject(parent)
{
}

ZAppMgr::~ZAppMgr() = default;

ZAppMgr *ZAppMgr::getInstance()
{
    static ZAppMgr *manager = new ZAppMgr;
    return manager;
}

bool ZAppMgr::isInited() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZAppMgr::init()
{
    DROV_UNIMPLEMENTED();
}

bool ZAppMgr::isLoaded() const
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZAppRunner *ZAppMgr::getAppRunner() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZAppObj *ZAppMgr::getApp(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QString ZAppMgr::appSearch(const QString &, const QString &, int) const
{
    DROV_UNIMPLEMENTED();
    return QStringLiteral("[]");
}

void ZAppMgr::setupIconLoader()
{
    DROV_UNIMPLEMENTED();
}

QIcon ZAppMgr::bindIconColor(const QIcon &, const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QIcon ZAppMgr::getIcon(const QString &, bool) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZAppMgr::addIconUrl(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}
