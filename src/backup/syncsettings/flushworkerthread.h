#pragma once

#include "backup/syncstore/zsyncsettingschanges.h"

#include <QThread>

// Writes one settings file off the main thread with the changes it was given, and keeps whether that worked.
class FlushWorkerThread : public QThread
{
    Q_OBJECT

public:
    explicit FlushWorkerThread(QObject *parent = nullptr);

    void setJob(const ZSyncSettingsChanges &data, const QString &filePath, int lockTimeoutMs);
    // Read once the thread has finished.
    bool succeeded() const { return m_succeeded; }
    ZSyncSettingsChanges data() const { return m_data; }

protected:
    void run() override;

private:
    ZSyncSettingsChanges m_data;
    QString m_filePath;
    int m_lockTimeoutMs = 2000;
    bool m_succeeded = false;
};
