#pragma once

#include "os/registry.h"

#include <QObject>

#include <functional>
#include <memory>

namespace os {

// Calls a function whenever any process changes a key or something below it. The key need not exist yet, and changes
// in quick succession may be reported once. The function runs on the registry's own thread: it must be brief and must
// not make or destroy a notice. It is not called any more once the destructor has returned.
class RegistryNotice
{
public:
    RegistryNotice(Hive hive, const QString &key, std::function<void()> onChanged);
    ~RegistryNotice();
    Q_DISABLE_COPY_MOVE(RegistryNotice)

    // False when the system refused the watch.
    bool isActive() const { return m_active; }

private:
    bool m_active;
};

// The same notice as a signal on the watcher's thread.
class RegistryWatcher : public QObject
{
    Q_OBJECT

public:
    RegistryWatcher(Hive hive, const QString &key, QObject *parent = nullptr);

    bool isActive() const { return m_notice.isActive(); }

signals:
    void changed();

private:
    RegistryNotice m_notice;
};

} // namespace os
