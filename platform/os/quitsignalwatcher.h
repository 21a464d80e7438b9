#pragma once

#include <QObject>

namespace os {

// While it lives, SIGTERM and SIGINT do not end the process but ask it to quit, from the event loop. A process has at
// most one, made after its application object.
class QuitSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignalWatcher(QObject *parent = nullptr);
    ~QuitSignalWatcher() override;

signals:
    void quitRequested();
};

} // namespace os
