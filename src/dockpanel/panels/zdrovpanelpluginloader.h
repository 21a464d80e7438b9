#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QVariantMap>

struct DockPluginInfo;

/// Gets a dock panel's plug-in into the process: the installed copy if there is one, else whatever the plug-in
/// framework can fetch. It tells its owner, by plug-in name, when the plug-in has loaded or failed and how far a
/// download has come; it keeps no time-out and shows nothing.
class ZDrovPanelPluginLoader : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovPanelPluginLoader(QObject *parent);
    ~ZDrovPanelPluginLoader() override;

    /// Whether the plug-in is loaded on return. An installed plug-in reports pluginLoadFinished() before this returns.
    bool loadPanelPlugin(const QString &pluginId, const QString &pluginName, const QVariantMap &extraParams);
    /// Lets the framework fetch a plug-in that the configuration lists but the machine lacks.
    void tryLoadRemotePlugin(const QString &pluginName);

signals:
    void pluginLoadFinished(const QString &pluginName, bool success);
    void loadProgress(const QString &pluginName, double progress);

protected slots:
    void onPluginLoadFailed();
    void onPluginLoadSuccess();
    void onPluginLoadProgress(double progress);

private:
    QSharedPointer<DockPluginInfo> recordOf(const QObject *dependLoader) const;

    /// One record per dependency loader, which are children of this loader; none is ever removed.
    QList<QSharedPointer<DockPluginInfo>> m_loads;
    /// The plug-ins whose fetch is followed for the log.
    QSet<QString> m_remoteLoads;
};
