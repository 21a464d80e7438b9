#pragma once

#include <QObject>

class IZBootAccelerator;
class ZDrovClientProcessManager;
class ZDrovDllPrefetcher;
class ZThreadTaskPoster;

/// Owns the document processes' manager and the background work that keeps them quick to start.
class ZDrovResourceManager : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovResourceManager(QObject *parent = nullptr);

    ZDrovClientProcessManager *clientProcessMgr() const { return m_clientProcessMgr; }
    ZDrovDllPrefetcher *dllPrefetcher() const { return m_dllPrefetcher; }
    /// Null when the launcher offers none.
    IZBootAccelerator *bootAccelerator() const;
    /// Made on first use.
    ZThreadTaskPoster *taskPoster();

private:
    ZDrovClientProcessManager *m_clientProcessMgr = nullptr;
    ZDrovDllPrefetcher *m_dllPrefetcher = nullptr;
};
