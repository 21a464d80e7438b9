#pragma once

#include <QObject>

/// Remembers the place, local or in the cloud, where each document was last opened or saved.
class ZLastRecordMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZLastRecordMgr(QObject *parent = nullptr);

    void initRecorders();
    void readCloudSettingsRecord(const QString &documentId);
};
