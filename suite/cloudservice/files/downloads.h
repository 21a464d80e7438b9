#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QFile;

// The downloads of cloud files into the users' caches: each copies a version's bytes to "<copy>.<task>.part" in steps
// of 256 KiB, one per turn of the event loop. The service never writes the copy itself: a part whose end has been told
// is handed to the client, which puts it in place unless it has cancelled the download meanwhile, so that a cancel
// keeps the copy as it was whatever order it and the progress queries come in. A failed or cancelled download leaves
// no part behind.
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

    // Whether a file that has the name of a part is one: the folder's copy is named as it less its ending.
    using PartTest = std::function<bool(const QString &path, const QString &copyName)>;

    explicit Downloads(QObject *parent = nullptr);
    ~Downloads() override;

    // Starts copying the source to the target for the client of that process (0: not known); the task's id. The
    // target's parts that no task of a running client holds, as those of a client or a service that was killed, go.
    QString start(qint64 accountId, const QString &source, const QString &target, qint64 size, qint64 clientPid = 0);
    // Empty for an unknown task. A task that has ended is forgotten as its end is told; a complete part is then the
    // client's to put in place, or to cancel. One that the service stopped on its own is told once as failed, with why.
    std::optional<Progress> take(const QString &taskId);
    // Stops the task, or takes back a part told complete, and deletes its part; the copy stays as it was. False when
    // there is none.
    bool cancel(const QString &taskId);
    // Cancels every task that is not of this account (0: all); \a why is what their clients are told of the running
    // ones.
    void cancelAllBut(qint64 accountId, const QString &why);
    bool isRunning(const QString &taskId) const;

    // The part's name of a task's copy.
    static QString partPath(const QString &target, const QString &taskId);
    // Deletes the parts below the cache's root (<user>/<file>/<copy> and <user>/<file>/v<n>/<copy>) that the test
    // takes for parts, as a service does at its start, when no task can hold one; the number deleted.
    static int removeLeftoverParts(const QString &root, const PartTest &isPart);

private:
    struct Task;

    void step();
    void finish(Task &task, bool ok, const QString &error);
    void fail(Task &task, const QString &error);
    void removeUnheldParts(const QString &target);

    QMap<QString, std::shared_ptr<Task>> m_tasks;
    // The tasks told complete whose parts their clients have not put in place yet.
    QMap<QString, std::shared_ptr<Task>> m_handedOver;
    // Why the service stopped running tasks of its own accord, until their clients ask; the oldest go first.
    QMap<quint64, std::pair<QString, QString>> m_stopped;
    quint64 m_stoppedCount = 0;
    QTimer m_steps;
    quint64 m_lastId;
};
