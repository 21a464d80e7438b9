#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QFile;

// The downloads of cloud files into the users' caches: each copies a version's bytes to "<copy>.<task>.part" in steps
// of 256 KiB, one per turn of the event loop, and renames it to the copy when it is complete and its end is asked for.
// A failed or cancelled one leaves no part behind, and the copy as it was.
class Downloads : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 StepBytes = 256 * 1024;

    struct Progress
    {
        // A percentage; -1 once ended.
        int percent = 0;
        bool failed = false;
        QString error;
        qint64 bytesPerSecond = 0;
    };

    explicit Downloads(QObject *parent = nullptr);
    ~Downloads() override;

    // Starts copying the source to the target; the task's id.
    QString start(qint64 accountId, const QString &source, const QString &target, qint64 size);
    // Empty for an unknown task. A task that has ended puts its copy in place as its end is told, and is forgotten.
    std::optional<Progress> take(const QString &taskId);
    // Stops the task and deletes its part; the copy stays as it was. False when there is none.
    bool cancel(const QString &taskId);
    // Cancels every task that is not of this account (0: all).
    void cancelAllBut(qint64 accountId);
    bool isRunning(const QString &taskId) const;

signals:
    // A download has put its copy in place.
    void completed(const QString &target);

private:
    struct Task;

    void step();
    void finish(Task &task, bool ok, const QString &error);
    void fail(Task &task, const QString &error);
    bool putInPlace(Task &task);

    QMap<QString, std::shared_ptr<Task>> m_tasks;
    QTimer m_steps;
    quint64 m_lastId = 0;
};
