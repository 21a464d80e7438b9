#include "zdrovcloudfilesstatusmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilestatus.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "util/unimplemented.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QMetaType>

namespace {

const QLatin1String TeamFolder("Ardo Cloud\\Cloud Team Document");

QString keyOf(const QString &path)
{
    return os::pathKey(path);
}

} // namespace

ZDrovCloudFilesStatusMgr::ZDrovCloudFilesStatusMgr(QObject *parent)
    : QObject(parent)
{
    init();
}

ZDrovCloudFilesStatusMgr::~ZDrovCloudFilesStatusMgr()
{
    if (!m_clearCountOnExit)
        return;
    zrt::ZPluginsSettings settings;
    settings.beginGroup(QStringLiteral("halvern"));
    settings.beginGroup(QStringLiteral("user_file_count"));
    settings.remove(m_processKey);
}

void ZDrovCloudFilesStatusMgr::init()
{
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString, QString>");
    m_processId = QCoreApplication::applicationPid();
    ZDrovApplication *application = qobject_cast<ZDrovApplication *>(parent());
    if (!application)
        application = drovApp;
    if (ZDrovProcessHost *host = application ? application->processHost() : nullptr) {
        connect(host, &ZDrovProcessHost::subWindowAdded, this, &ZDrovCloudFilesStatusMgr::on_subWindowAdded);
        connect(host, &ZDrovProcessHost::subWindowDestroyed, this, &ZDrovCloudFilesStatusMgr::on_subWindowDestroyed);
        connect(host, &ZDrovProcessHost::cloudFileStateChanged, this,
                &ZDrovCloudFilesStatusMgr::on_subWindowCloudFileStateChanged);
        connect(host, &ZDrovProcessHost::backupFileStateChanged, this,
                &ZDrovCloudFilesStatusMgr::on_subWindowBackupFileStateChanged);
    }
    if (ZDrovCloudSvrProxy *cloud = application ? application->cloudService() : nullptr) {
        connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, this, &ZDrovCloudFilesStatusMgr::on_userInfoChanged);
        connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, this, &ZDrovCloudFilesStatusMgr::on_userInfoChanged);
    }
    const bool ofd = application && application->isOfdIndepentComponent();
    m_processKey = (ofd ? QStringLiteral("ardoofd") : zrt::dirs::launchName()) + u'.' + QString::number(m_processId);
    m_clearCountOnExit = application && !application->isDrovShelllessMode() && zrt::zcmc::support("OfdComponent");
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

QMap<QString, QString> ZDrovCloudFilesStatusMgr::getItemData(const QString &key) const
{
    return m_states.value(key);
}

QMap<QString, QString> ZDrovCloudFilesStatusMgr::getBackupItemData(const QString &key) const
{
    return m_backupStates.value(key);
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

bool ZDrovCloudFilesStatusMgr::isTeamFile(const QString &key) const
{
    const QMap<QString, QString> state = getItemData(key);
    return !state.isEmpty() && state.value(QStringLiteral("virtualPath")).startsWith(TeamFolder);
}

bool ZDrovCloudFilesStatusMgr::isBackupFile(const QString &key) const
{
    const QMap<QString, QString> state = getBackupItemData(key);
    return !state.isEmpty() && state.contains(QStringLiteral("backupState"))
           && state.contains(QStringLiteral("backupTaskId")) && state.contains(QStringLiteral("backupFileId"));
}

bool ZDrovCloudFilesStatusMgr::isOfflineDocument(const QString &path) const
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    if (!sdk || !sdk->getAccount() || path.isEmpty())
        return false;
    return m_states.value(keyOf(path)).value(QStringLiteral("isOfflineDocument")).toInt() != 0;
}

bool ZDrovCloudFilesStatusMgr::isRoamingDocument(const QString &) const
{
    DROV_UNIMPLEMENTED();
    return false;
}

bool ZDrovCloudFilesStatusMgr::handleConflictStatus(const QString &key, const QMap<QString, QString> &info)
{
    const auto found = m_states.constFind(key);
    if (found == m_states.cend() || found->value(QStringLiteral("fileId")) == info.value(QStringLiteral("fileId")))
        return false;
    m_states.remove(key);
    emit itemDataDeleted(key);
    return true;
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

void ZDrovCloudFilesStatusMgr::on_subWindowDestroyed(int, qint64 id, const QString &)
{
    const QString path = _getPathFromPagesByID(id);
    removeItem(path);
    m_states.remove(keyOf(path));
    m_backupStates.remove(keyOf(path));
}

void ZDrovCloudFilesStatusMgr::on_subWindowCloudFileStateChanged(const QString &path,
                                                                 const QMap<QString, QString> &info)
{
    const QString key = keyOf(path);
    const bool manualRemoved = info.contains(QStringLiteral("isManualRoamingRemoved"))
                               && info.value(QStringLiteral("isManualRoamingRemoved")).toInt() == 1;
    if (manualRemoved) {
        if (m_states.remove(key) > 0)
            emit itemDataDeleted(key);
        return;
    }
    const auto found = m_states.constFind(key);
    if (found != m_states.cend() && *found == info)
        return;
    m_states.insert(key, info);
    emit itemDataChanged(key, info);
}

void ZDrovCloudFilesStatusMgr::on_subWindowBackupFileStateChanged(const QString &path,
                                                                  const QMap<QString, QString> &info)
{
    // A reply to a query tells the state without changing it.
    if (!info.contains(QStringLiteral("backupFromQuery")))
        m_backupStates.insert(keyOf(path), info);
    emit itemBackupStatusChanged(path, info);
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

QString ZDrovCloudFilesStatusMgr::_getPathFromPagesByID(qint64 id)
{
    if (!drovApp)
        return {};
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (!area || !area->subPages())
            continue;
        for (const QPointer<ZDrovSubPage> &subPage : area->subPages()->subPageList()) {
            const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage.data());
            if (document && document->getID() == id)
                return document->getDocPath();
        }
    }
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
