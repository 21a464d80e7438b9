#pragma once

#include <QObject>

class IZBootAccelerator;
class IZHostInterface;
class ZDrovClientProcessManager;
class ZDrovDllPrefetcher;
class ZDrovMainWindow;
class ZThreadTaskPoster;

/// Owns the document processes' manager and the background work that keeps them quick to start.
class ZDrovResourceManager : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovResourceManager(QObject *parent = nullptr);
    ~ZDrovResourceManager() override;

    ZDrovClientProcessManager *clientProcessMgr() const { return m_clientProcessMgr; }
    ZDrovDllPrefetcher *dllPrefetcher() const { return m_dllPrefetcher; }
    /// Null when the launcher offers none.
    IZBootAccelerator *bootAccelerator() const;
    /// Made on first use.
    ZThreadTaskPoster *taskPoster();

private:
    void on_app_coreInited();
    void on_app_firstMainwindowShown(ZDrovMainWindow *window);
    void on_prestart();
    void onTimeout();
    void prestart();
    void preloadCef(ZDrovMainWindow *window);

    IZHostInterface *m_hostInterface = nullptr;
    ZDrovClientProcessManager *m_clientProcessMgr = nullptr;
    ZDrovDllPrefetcher *m_dllPrefetcher = nullptr;
    ZThreadTaskPoster *m_taskPoster = nullptr;
    bool m_prestartScheduled = false;
};
