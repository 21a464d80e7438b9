#pragma once

#include <QObject>

// Whether the web engine can be used. It is part of the installation and never fetched, so it is always ready and
// loaded() never has to be waited for.
class ZxCefPluginState : public QObject
{
    Q_OBJECT

public:
    /// Unavailable: the engine will not come, so nothing should wait for it.
    enum State { NotReady = 0, Ready = 1, Unavailable = 2 };

    using QObject::QObject;

    State state() const { return Ready; }

signals:
    void loaded(bool ok);
};
