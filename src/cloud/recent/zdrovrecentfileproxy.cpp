#include "zdrovrecentfileproxy.h"

#include "util/unimplemented.h"

ZDrovRecentFileProxy::ZDrovRecentFileProxy(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

QStringList ZDrovRecentFileProxy::getRecentLocalFiles()
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovRecentFileProxy::addRecentRecord(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovRecentFileProxy::updateRecentRecord(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovRecentFileProxy::removeRecentRecord(const QString &)
{
    DROV_UNIMPLEMENTED();
}
