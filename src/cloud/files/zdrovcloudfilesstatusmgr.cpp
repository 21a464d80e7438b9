#include "zdrovcloudfilesstatusmgr.h"

#include "util/unimplemented.h"

ZDrovCloudFilesStatusMgr::ZDrovCloudFilesStatusMgr(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::addItem(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::removeItem(const QString &)
{
    DROV_UNIMPLEMENTED();
}

bool ZDrovCloudFilesStatusMgr::handleFileSaveEvent(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

QMap<QString, QString> ZDrovCloudFilesStatusMgr::getItemData(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

QMap<QString, QString> ZDrovCloudFilesStatusMgr::getBackupItemData(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return {};
}

bool ZDrovCloudFilesStatusMgr::isCloudOrRoamingFile(const QString &key) const
{
    return isCloudOrRoamingFile(getItemData(key));
}

bool ZDrovCloudFilesStatusMgr::isCloudOrRoamingFile(const QMap<QString, QString> &state)
{
    return state.value("fileId").toULongLong() != 0 || !state.value("taskId").isEmpty()
           || state.value("fileState").toInt() != 0;
}

bool ZDrovCloudFilesStatusMgr::isTeamFile(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFilesStatusMgr::isBackupFile(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFilesStatusMgr::isOfflineDocument(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

ZDrovCloudFileStatus *ZDrovCloudFilesStatusMgr::getItem(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
