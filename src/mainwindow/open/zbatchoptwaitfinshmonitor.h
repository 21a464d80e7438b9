#pragma once

#include <QObject>
#include <QStringList>

class ZDrovPage;

/// Waits until pages have reported a set of files as done, then reports once and deletes itself.
class ZBatchOptWaitFinshMonitor : public QObject
{
    Q_OBJECT

public:
    /// With \a watchExtendedFunc, a finished extended function counts as a finished part too.
    explicit ZBatchOptWaitFinshMonitor(bool watchExtendedFunc);

    /// Call it before the page gets the files, as it may answer at once.
    void watch(ZDrovPage *page, const QStringList &files);
    /// Says that all files are known. With none pending, the report follows at once.
    void start();

signals:
    void finished(const QStringList &files, bool success);

private:
    void onPartOptFinished(const QStringList &files, bool success);
    void onTargetDestory();
    void reportIfDone();

    const bool m_watchExtendedFunc;
    bool m_waiting = false;
    bool m_result = true;
    QStringList m_allFiles;
    QStringList m_pendingFiles;
};
