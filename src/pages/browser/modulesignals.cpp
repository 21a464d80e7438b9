#include "modulesignals.h"

#include <QMetaMethod>
#include <QObject>

bool connectModuleSignal(QObject *sender, const char *signal, QObject *receiver, const char *slot,
                         Qt::ConnectionType type)
{
    if (!sender || !receiver)
        return false;
    const int signalIndex = sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal));
    const int slotIndex = receiver->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot));
    if (signalIndex < 0 || slotIndex < 0)
        return false;
    return QObject::connect(sender, sender->metaObject()->method(signalIndex), receiver,
                            receiver->metaObject()->method(slotIndex), type);
}

bool hasMethod(const QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}
