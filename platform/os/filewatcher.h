#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class QSocketNotifier;

namespace os {

// Tells, from the event loop of the thread that made it, when a file of the given path is made or moved into place.
// It watches the folder, which must exist, and not the file, so the file need not exist yet; replacing the file tells
// again. Other files of the folder are passed over.
class FileWatcher : public QObject
{
    Q_OBJECT

public:
    enum class Watched {
        // appeared(): the file is made or moved into place.
        Arrivals,
        // changed(): also written in place, removed or moved away.
        Changes,
    };

    explicit FileWatcher(const QString &path, QObject *parent = nullptr, Watched watched = Watched::Arrivals);
    ~FileWatcher() override;

    // False when the system refused the watch.
    bool isActive() const { return bool(m_inotify); }

signals:
    void appeared();
    void changed();

private:
    void readEvents();

    Watched m_watched;
    Descriptor m_inotify;
    QByteArray m_name;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace os
