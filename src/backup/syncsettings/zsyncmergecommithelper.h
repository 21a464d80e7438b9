#pragma once

#include <QObject>
#include <QTimer>

class ISyncSettingsController;
class ZAsyncFlushScheduler;

// Gathers a settings object's commits of a 2000 ms window into one write, writes at once when asked to, and writes
// what is still waiting when the application quits.
class ZSyncMergeCommitHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int CommitWindowMs = 2000;

    explicit ZSyncMergeCommitHelper(QObject *parent = nullptr);

    void setController(ISyncSettingsController *controller) { m_controller = controller; }
    void setAsyncFlush(bool on);
    void commit(bool immediate);
    bool isPending() const { return m_timer.isActive(); }
    // Drops the write that waits for the window and waits for one under way, so that nothing writes the file after.
    void cancel();

signals:
    void aboutSettingsFlush();
    void afterSettingsFlush();

public slots:
    void onTimeout();

private:
    void onAboutToQuit();
    void flushNow(bool announce);

    QTimer m_timer;
    bool m_asyncFlush = false;
    ISyncSettingsController *m_controller = nullptr;
    ZAsyncFlushScheduler *m_scheduler = nullptr;
};
