#pragma once

#include <QObject>
#include <QVariantMap>

/// Follows the saves of one document page, its parent, and reports those that fail.
class ZDrovSaveFileSourceInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    enum HandleMode : int { SaveStarted = 0, SaveStage = 1, SaveFailed = 2, SaveEnded = 3 };

    using QObject::QObject;

    void processSaveFileInfo(HandleMode mode, const QVariantMap &data);
    /// Reports the saves during which an earlier run came to an end.
    static void sendStoredSaveFileInfo();

private:
    bool m_saving = false;
    QVariantMap m_record;
};
