#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class ZDrovResourceManager;

/// Keeps the files that pages and document processes are about to load in the system's cache.
class ZDrovDllPrefetcher : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovDllPrefetcher(ZDrovResourceManager *parent);

    /// Prefetches now, unless the shell is busy opening a file, and from then on at intervals.
    void startPrefetch();

private:
    ZDrovResourceManager *getResourceManager() const;
    void doPrefetch();
    void prefetchDrovPlugins();
    void prefetchClient();
    void prefetchClientPlugins();
    void prefetchDlls(const QStringList &paths, const char *caller = "ZDrovDllPrefetcher::prefetchDlls");
    static QString getDllFullPath(const QString &library, const QString &pluginName);

    QTimer m_timer;
};
