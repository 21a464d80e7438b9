#pragma once

#include <QObject>

/// Brings up the plug-in that watches the suite's processes, once the start is over. It watches nothing itself.
class ZDrovProcessWatchDog : public QObject
{
    Q_OBJECT

public:
    /// True unless the plug-in's settings say otherwise; read once.
    static bool isDisableWatchDog();

    explicit ZDrovProcessWatchDog(QObject *parent = nullptr);

    bool isPluginLoaded() const { return m_pluginLoaded; }

signals:
    void pluginLoaded();
    /// For the suite's modules, which both emit and receive it.
    void procInfoException(quint32 process, qint32 state);

private:
    void init();
    void tryLoadWatchDogPlugin();
    void on_PluginLoaded();
    void on_pluginInstanceObjectRegisted(const QString &name);

    bool m_pluginLoaded = false;
    bool m_waitingForRunner = true;
};
