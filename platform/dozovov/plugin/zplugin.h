#pragma once

#include <QObject>
#include <QVariantMap>

// One installed plug-in. ZPluginManager owns it.
class ZPlugin : public QObject
{
    Q_OBJECT

public:
    enum State { NotLoaded = 0, Failed = 1, Loaded = 3 };

    ZPlugin(const QString &name, const QString &folder, QObject *parent);

    QString localPath() const { return m_folder; }
    State state() const;
    State load();

    // What the plug-in was last run with, as its runner gives it: "RunningParams" holds the switches that its pages
    // read, such as whether their tabs show the default icon while they load.
    QVariantMap runContext() const { return m_runContext; }
    void setRunContext(const QVariantMap &context) { m_runContext = context; }

signals:
    void loadSuccess();
    void loadFailed();

private:
    const QString m_name;
    const QString m_folder;
    bool m_failed = false;
    QVariantMap m_runContext;
};
