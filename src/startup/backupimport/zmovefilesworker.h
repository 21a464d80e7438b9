#pragma once

#include <QObject>

#include <optional>

/// Runs the move of the backup files on the thread that it lives in.
class ZMoveFilesWorker : public QObject
{
    Q_OBJECT

public:
    /// How the move ended; none while it runs. Read once the worker's thread has ended.
    std::optional<bool> result() const { return m_result; }
    /// Asks the running move to stop, from any thread: the worker's own takes no call while the move runs.
    static void requestCancel();

public slots:
    void onMoveFile();
    void onCancelWorker();

signals:
    void finished(bool succeeded);
    /// Once for each file.
    void copyProgressRoutine();

private:
    std::optional<bool> m_result;
};
