#pragma once

#include <Qt>

class QObject;

/// Connects a signal that only the browser module's class declares (such as its widget's loadingUrl(QMovie*)) to a
/// slot of the receiver, when the sender has it; a sender without it stays unconnected, silently.
bool connectModuleSignal(QObject *sender, const char *signal, QObject *receiver, const char *slot,
                         Qt::ConnectionType type = Qt::AutoConnection);

/// Whether the object has the invokable method, so that a call by name to an object of a module's class that lacks
/// it is passed over rather than warned about.
bool hasMethod(const QObject *object, const char *signature);
