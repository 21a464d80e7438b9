/*
 * Resolves a user id and an application id to a settings object: the user id is normalised and
 * checked, the hash is searched, and only then is an object made, given the shared remote service
 * and loaded. The objects are children of the manager and leave the hash only through
 * removeUserSettings. Login and user changes are passed on as userChanged without touching objects
 * already made.
 */
#include "zsyncsettingsmanager.h"

#include "zsyncremotesettingsservice.h"
#include "zsyncsettings.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"

#include <QCoreApplication>

#include <mutex>

namespace {

QString storedUserId(const QString &userId)
{
    return userId.isEmpty() ? QStringLiteral("default") : userId;
}

} // namespace

ZSyncSettingsManager *ZSyncSettingsManager::instance()
{
    // The guarded pointer turns null when the application object deletes the manager. As call_once
    // does not run again, instance then returns null instead of making a second manager.
    static QPointer<ZSyncSettingsManager> manager;
    static std::once_flag once;
    std::call_once(once, [] { manager = new ZSyncSettingsManager(QCoreApplication::instance()); });
    return manager;
}

ZSyncSettingsManager::ZSyncSettingsManager(QObject *parent)
    : QObject(parent)
    , m_service(new ZSyncRemoteSettingsService(this))
{
    // The connections are made only if the application and its cloud service exist at this moment.
    if (ZDrovApplication *application = drovApp) {
        if (ZDrovCloudSvrProxy *cloud = application->cloudService()) {
            connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZSyncSettingsManager::onUserChanged);
            connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, this, &ZSyncSettingsManager::onUserChanged);
        }
    }
}

ZSyncSettingsManager::~ZSyncSettingsManager() = default;

ZSyncSettingsManager::SettingsKey ZSyncSettingsManager::getSettingsKey(const QString &userId, const QString &appId)
{
    return {storedUserId(userId), appId};
}

ISyncSettingsController *ZSyncSettingsManager::getUserSettings(const QString &userId, const QString &appId,
                                                               const QVariantMap &options)
{
    // An empty id and "default" end at the same key, and so share one object.
    const QString uid = storedUserId(userId);
    if (ZSyncSettings::rootFolder(uid).isEmpty())
        return nullptr;
    const SettingsKey key = getSettingsKey(uid, appId);
    const auto found = m_settings.constFind(key);
    if (found != m_settings.constEnd())
        return found.value();
    auto *settings = new ZSyncSettings(this, options);
    settings->setService(m_service, options);
    settings->load(appId, uid);
    m_settings.insert(key, settings);
    return settings;
}

ISyncSettingsController *ZSyncSettingsManager::getCurUserSettings(const QString &appId)
{
    return getUserSettings(getCurrentUserId(), appId);
}

QString ZSyncSettingsManager::getCurrentUserId() const
{
    ZDrovApplication *application = drovApp;
    ZDrovCloudSvrProxy *cloud = application ? application->cloudService() : nullptr;
    // Without a login the id stays empty, which getUserSettings turns into the "default" user.
    if (!cloud || !cloud->isLogined())
        return {};
    ZLumoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    return login.userID;
}

QString ZSyncSettingsManager::getDefaultSyncCfgFilePath(const QString &userId, const QString &appId)
{
    const QString folder = ZSyncSettings::rootFolder(userId);
    // Both arguments go in with one call, so a "%2" inside the folder name is not replaced.
    return folder.isEmpty() ? QString() : QStringLiteral("%1/head/%2.cfg").arg(folder, appId);
}

bool ZSyncSettingsManager::removeUserSettings(const QString &userId, const QString &appId)
{
    if (m_settings.isEmpty())
        return false;
    const auto found = m_settings.find(getSettingsKey(userId, appId));
    if (found == m_settings.end())
        return false;
    if (ZSyncSettings *settings = found.value()) {
        // The reset has to come before the delete, as it works on the object; the hash entry goes
        // last, so that no dangling pointer stays behind.
        settings->reset(userId, appId);
        delete settings;
    }
    m_settings.erase(found);
    return true;
}

void ZSyncSettingsManager::addPendingSettings(ZSyncSettings *settings)
{
    if (settings && !m_pending.contains(settings))
        m_pending.append(settings);
}

bool ZSyncSettingsManager::removePendingSettings(ZSyncSettings *settings)
{
    if (!settings)
        return false;
    return m_pending.removeAll(settings) > 0;
}

// Returns a copy of the list. Its entries are guarded pointers, so one whose settings object was
// deleted in the meantime is null and must be tested before use.
QList<QPointer<ZSyncSettings>> ZSyncSettingsManager::getPendingSettings() const
{
    return m_pending;
}

void ZSyncSettingsManager::setAutoPull(const QString &appId)
{
    Q_UNUSED(appId)
}

void ZSyncSettingsManager::onUserChanged()
{
    emit userChanged();
}
