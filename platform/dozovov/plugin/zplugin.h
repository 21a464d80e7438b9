#pragma once

#include <QObject>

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

signals:
    void loadSuccess();
    void loadFailed();

private:
    const QString m_name;
    const QString m_folder;
    bool m_failed = false;
};
