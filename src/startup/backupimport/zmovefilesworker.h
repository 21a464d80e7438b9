#pragma once

#include <QObject>

/// Runs the move of the backup files on the thread that it lives in.
class ZMoveFilesWorker : public QObject
{
    Q_OBJECT

public slots:
    void onMoveFile();
    void onCancelWorker();

signals:
    void finished(bool succeeded);
    /// Once for each file.
    void copyProgressRoutine();
};
