#include "zdrovcloudfilesstatusmgr.h"

#include "cloud/files/zdrovcloudfilestatus.h"
#include "util/unimplemented.h"

ZDrovCloudFilesStatusMgr::ZDrovCloudFilesStatusMgr(QObject *parent)
    : QObject(parent)
{
    init();
}

ZDrovCloudFilesStatusMgr::~ZDrovCloudFilesStatusMgr() = default;

void ZDrovCloudFilesStatusMgr::init()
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

ZDrovCloudFileStatus *ZDrovCloudFilesStatusMgr::getItem(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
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

bool ZDrovCloudFilesStatusMgr::isRoamingDocument(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFilesStatusMgr::handleConflictStatus(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFilesStatusMgr::handleFileSaveEvent(const QString &)
{
    DROV_UNIMPLEMENTED();
    return false;
}

void ZDrovCloudFilesStatusMgr::updataAllFileState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::notifyUpload(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::on_subWindowAdded(qint64, qint64, const QString &, const QString &, bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::on_subWindowDestroyed(int, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::on_subWindowCloudFileStateChanged(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::on_subWindowBackupFileStateChanged(const QString &, const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::on_userInfoChanged()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_onRequestAllCloudFileState(bool, const QString &, const ardo::lumo::ZRpcResponse &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_onRequestAllRoamingFileState(bool, const QString &, const ardo::lumo::ZRpcResponse &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_updateAllState(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}

QString ZDrovCloudFilesStatusMgr::_getPathFromPagesByID(qint64)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovCloudFilesStatusMgr::onRefreshTimeOut()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::updateUserFileCount()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_getFileRequestData(QStringList &, QStringList &, DocumentType) const
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_requestAllCloudFileState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_requestAllRoamingFileState()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_notifyCloudFileAction(const QString &, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_wakeupUpload(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_onSaveAs(const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_makeSureRoamingClean()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_onRoamingSwitchClosed()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovCloudFilesStatusMgr::_handleSyncFolderList(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}
