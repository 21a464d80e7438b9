#pragma once

#include <QObject>

namespace os {

// While it lives, SIGTERM, SIGINT and SIGHUP (the terminal or the session going) do not end the process but ask it to
// quit, from the event loop. A process has at most one, made after its application object.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject *parent = nullptr);
    ~QuitSignalWatcher() override;

    // From now on the signals do not end the process either: one that comes before the watcher is made asks it to quit
    // as soon as it is. For a program that has much to do before it can watch, from its very start.
    static void holdSignals();

signals:
    void quitRequested();
};

} // namespace os
