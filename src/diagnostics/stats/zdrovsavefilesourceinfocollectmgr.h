#pragma once

#include <QObject>
#include <QVariantMap>

/// Follows the saves of one document page, its parent, and reports those that fail.
class ZDrovSaveFileSourceInfoCollectMgr : public QObject
{
    Q_OBJECT

public:
    enum HandleMode : int { SaveStarted = 0, SaveStage = 1, SaveFailed = 2, SaveEnded = 3 };

    explicit ZDrovSaveFileSourceInfoCollectMgr(QObject *parent);

    /// Posts the records that an earlier run left behind.
    static void sendStoredSaveFileInfo();

    void processSaveFileInfo(HandleMode mode, const QVariantMap &data);
};
