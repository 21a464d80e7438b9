#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class ZPlugin;

// Finds the installed plug-ins and keeps the objects that they publish by name. For the main thread.
class ZPluginManager : public QObject
{
    Q_OBJECT

public:
    // Null without an application object.
    static ZPluginManager *getInstance();

    // Null or empty when no such plug-in is installed.
    ZPlugin *getPlugin(const QString &name);
    QString getPluginPath(const QString &name) const;
    // What the installation's configuration records of the installed plug-in, such as its "version" (the setting
    // "plugins/<name>/<attribute>"); invalid when the plug-in is not installed.
    QVariant queryPluginCurrentAttr(const QString &name, const QString &attribute);
    // The plug-in's folder among the suite's frameworks; empty when there is none. With \a installedOnly, only an
    // installed plug-in has one.
    QString getPluginFrameworkPath(const QString &name, bool installedOnly) const;

    // Loads an installed plug-in and hands it the parameters as its run context; false when it is not installed or
    // does not load.
    bool runPlugin(const QString &name, const QVariantMap &parameters);

    // The manager finishes its start at the first turn of the event loop; lookups work before that too.
    bool isLoadFinished() const { return m_loadFinished; }

    // The runner is the plug-in that runs others by name. It is loaded when the manager has started, unless that was
    // switched off before; loadRunner() then does it at a better time. Loading finishes without a runner too.
    void setAutoLoadRunner(bool enabled) { m_autoLoadRunner = enabled; }
    bool isRunnerLoadFinished() const { return m_runnerLoadFinished; }

    // The manager does not own a published object, and forgets it when it is destroyed.
    static void registerPluginInstanceObject(const QString &name, QObject *object);
    static QObject *getPluginInstanceObject(const QString &name);

public slots:
    void loadRunner();

signals:
    void loadFinished();
    void runnerLoadFinished();
    void pluginInstanceObjectRegisted(const QString &name);

private:
    ZPluginManager();

    void finishLoading();

    QHash<QString, ZPlugin *> m_plugins;
    QHash<QString, QPointer<QObject>> m_instanceObjects;
    bool m_loadFinished = false;
    bool m_autoLoadRunner = true;
    bool m_runnerLoadFinished = false;
};
