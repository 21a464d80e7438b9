#pragma once

#include <QObject>

#include <utility>

// Calls and connections by name, for objects whose class is known only to the module that made them. Everything
// else connects by member pointer.
namespace dozovov {

void logFailedCall(const QObject *object, const char *member);

// Takes what QMetaObject::invokeMethod takes: callByName(panel, "open", Q_ARG(QString, id)). A null object is
// a failure like any other.
template <typename... Arguments>
bool callByName(QObject *object, const char *method, Arguments &&...arguments)
{
    const bool called = object && QMetaObject::invokeMethod(object, method, std::forward<Arguments>(arguments)...);
    if (!called)
        logFailedCall(object, method);
    return called;
}

// Takes the texts of SIGNAL() and SLOT(). Repeating a unique connection is no failure, but returns no connection.
QMetaObject::Connection connectByName(const QObject *sender, const char *signal, const QObject *receiver,
                                      const char *member, Qt::ConnectionType type = Qt::AutoConnection);

} // namespace dozovov
