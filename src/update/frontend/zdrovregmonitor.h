#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace os {
class RegistryWatcher;
}

/// Tells when the values of one key of the user's registry, or its direct sub-keys, change: the updater reports its
/// progress there. What the values mean is for the owner to read. A write that repeats what the key holds is not a
/// change: the registry stores nothing for it, so no process can see it, and the owner would read the same values.
class ZDrovRegMonitor : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovRegMonitor(QObject *parent);
    ~ZDrovRegMonitor() override;

    /// The key below the user's root, names separated by '\'. It applies from the next monitor().
    void setRegPath(const QString &path);
    QString regPath() const { return m_regPath; }
    /// Watches the key for one change; each call arms again. A key that does not exist is not watched.
    void monitor();

signals:
    void changed();

private slots:
    void onRegChanged();

private:
    // What a change is measured against: the key's own values and the names of its direct sub-keys.
    struct Contents
    {
        QVariantMap values;
        QStringList subKeys;
        bool operator==(const Contents &other) const { return values == other.values && subKeys == other.subKeys; }
    };
    Contents readContents() const;

    QString m_regPath;
    QString m_watchedPath;
    os::RegistryWatcher *m_watcher = nullptr;
    Contents m_armedContents;
    bool m_armed = false;
};
