#include "zsyncremotesettingsservice.h"

#include "backup/syncstore/zdrovworkareasettings.h"
#include "util/settings/zdrovsettings.h"

#include <memory>

namespace {

QString applicationSetting(const QString &key)
{
    ZDrovSettings settings;
    settings.beginGroup(QStringLiteral("Application Settings"));
    return settings.value(key, QString()).toString();
}

} // namespace

ZSyncRemoteSettingsService::ZSyncRemoteSettingsService(QObject *parent)
    : QObject(parent)
{
}

QString ZSyncRemoteSettingsService::syncDataVersion() const
{
    return applicationSetting(QStringLiteral("SyncDataVersion"));
}

void ZSyncRemoteSettingsService::pull(QObject *requester, const PullAnswer &answer)
{
    // The data file belongs to the remote side: it is read as it is, never checked, mapped or written.
    // Held until the answer hands it over, so that an answer that is never delivered deletes it.
    auto data = std::make_shared<std::unique_ptr<ZDrovWorkAreaSettings>>(
        std::make_unique<ZDrovWorkAreaSettings>(nullptr, m_options));
    (*data)->loadReadOnly(applicationSetting(QStringLiteral("SyncDataPath")));
    (*data)->setVersion(syncDataVersion());
    const QPointer<QObject> receiver = requester;
    QMetaObject::invokeMethod(
        this,
        [this, receiver, answer, data] {
            if (!receiver || !answer)
                return;
            answer(0, data->release());
            emit pullFinished(0);
        },
        Qt::QueuedConnection);
}

void ZSyncRemoteSettingsService::push(ISyncSettingsData *data, QObject *requester, const PushAnswer &answer)
{
    ISyncSettingsData *base = data ? data->baseData() : nullptr;
    const int status = !base ? NoBase : base->currentVersion() == syncDataVersion() ? Accepted : RemoteNewer;
    const QPointer<QObject> receiver = requester;
    QMetaObject::invokeMethod(
        this,
        [this, receiver, answer, status] {
            if (!receiver || !answer)
                return;
            answer(status);
            emit pushFinished(status);
        },
        Qt::QueuedConnection);
}
