#pragma once

#include "dozovov/task/zasynctask.h"

#include <QMap>
#include <QString>

/// Measures a document's file off the main thread and hands back its cloud-status record with the size in
/// "fileSize", for the upload-limit message of a document whose record lacks it.
class ZDrovFileSizeCalculateTask : public dozovov::ZAsyncTask
{
    Q_OBJECT

public:
    /// \a path is the document's own path (the file that is measured); the record is a copy of its cloud status.
    ZDrovFileSizeCalculateTask(const QString &path, const QMap<QString, QString> &record);
    ~ZDrovFileSizeCalculateTask() override;

signals:
    /// Sent whether or not the file could be measured; a missing file leaves the record as it came.
    void sigCalculateFinished(const QString &path, const QMap<QString, QString> &record);

protected:
    void runTask() override;
    void onRunComplete() override;

private:
    const QString m_path;
    qint64 m_size = -1;
    QMap<QString, QString> m_record;
};
