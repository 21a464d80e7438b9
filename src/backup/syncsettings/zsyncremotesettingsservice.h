#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class ISyncSettingsData;

// The remote side of the settings store. Here it is local: a pull reads the data file that the application setting
// "SyncDataPath" names, never changing it, and a push only compares versions with "SyncDataVersion". Each answer
// comes on a later turn of the event loop and goes only to the object that asked.
class ZSyncRemoteSettingsService : public QObject
{
    Q_OBJECT

public:
    enum PushStatus { Accepted = 0, RemoteNewer = 1, NoBase = 2 };

    // Gets the status and the pulled data item, which it then owns.
    using PullAnswer = std::function<void(int status, void *data)>;
    using PushAnswer = std::function<void(int status)>;

    explicit ZSyncRemoteSettingsService(QObject *parent = nullptr);

    void setOptions(const QVariantMap &options) { m_options = options; }
    // A requester that has gone by the answer gets nothing; the pulled item is deleted then.
    void pull(QObject *requester, const PullAnswer &answer);
    void push(ISyncSettingsData *data, QObject *requester, const PushAnswer &answer);
    QString syncDataVersion() const;

signals:
    // An answer has reached its requester.
    void pullFinished(int status);
    void pushFinished(int status);

private:
    QVariantMap m_options;
};
