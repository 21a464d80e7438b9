#include "zdrovbackupmanager_p.h"

#include "util/unimplemented.h"

ZDrovBackupManager::ZDrovBackupManager(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ZDrovBackupManagerPrivate>())
{
    DROV_UNIMPLEMENTED();
}

ZDrovBackupManager::~ZDrovBackupManager() = default;

void ZDrovBackupManager::load()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::onNewInstance()
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovBackupManager::recoverPid() const
{
    return d->recoverPid;
}

void ZDrovBackupManager::setRecoverPid(const QString &pid)
{
    d->recoverPid = pid;
}

int ZDrovBackupManager::recoverCount() const
{
    return d->recoverCount;
}

void ZDrovBackupManager::setRecoverCount(int count)
{
    d->recoverCount = count;
}

QString ZDrovBackupManager::getStartFile() const
{
    return d->startFile;
}

void ZDrovBackupManager::setStartFile(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovBackupManager::openBackupCenter(int, const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}
