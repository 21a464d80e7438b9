#pragma once

#include <QObject>
#include <QVariantMap>

// One installed plug-in. ZPluginManager owns it.
class ZPlugin : public QObject
{
    Q_OBJECT

public:
    enum State { NotLoaded = 0, Failed = 1, Loading = 2, Loaded = 3 };
    // How far a loader may go for a plug-in: only the installed copy, or also a fetch of one.
    enum LoadOption { Load_Normal = 0, Load_OnlyLocal = 1 };
    // How load(timing, requester) runs: at once, or from the event loop, which loadSuccess() or loadFailed() then
    // reports.
    enum LoadTiming : unsigned { LoadAtOnce = 1, LoadInBackground = 2 };
    // Who asks for a plug-in, and why; kept for the log of its load.
    enum CallSource : unsigned { CallSource_Unknown = 0, CallSource_DockPanel = 7 };
    enum DownloadReason : unsigned { DownloadReason_Unknown = 0, DownloadReason_Dependency = 4 };

    ZPlugin(const QString &name, const QString &folder, QObject *parent);

    QString name() const { return m_name; }
    QString localPath() const { return m_folder; }
    State state() const;
    State load();
    // Loading, or the state it has already reached.
    State load(unsigned timing, unsigned requester);
    void setLoadScene(unsigned scene, unsigned subScene);

    // What the plug-in was last run with, as its runner gives it: "RunningParams" holds the switches that its pages
    // read, such as whether their tabs show the default icon while they load.
    QVariantMap runContext() const { return m_runContext; }
    void setRunContext(const QVariantMap &context) { m_runContext = context; }

signals:
    void loadSuccess();
    void loadFailed();

private:
    void loadInBackground();

    const QString m_name;
    const QString m_folder;
    bool m_failed = false;
    QVariantMap m_runContext;
    bool m_loadQueued = false;
    unsigned m_scene = 0;
    unsigned m_subScene = 0;
    unsigned m_requester = 0;
};
