/*
 * Reads an open's id from the application's shared memory and returns it only if it parses as a
 * UUID.
 */
#include "relateid.h"

#include <QUuid>

QString relateIdMemoryName(const QString &appName)
{
    return appName + "_OpenDocInfoRelateId";
}

QString relateIdIn(const os::SharedMemory &memory)
{
    if (!memory.data())
        return {};
    // The block's size bounds a text that lacks a terminating zero.
    const QString text = QString::fromUtf8(memory.data(), int(qstrnlen(memory.data(), uint(memory.size()))));
    return QUuid(text).isNull() ? QString() : text;
}

QString readOpenDocRelateId(const QString &appName)
{
    return appName.isEmpty() ? QString() : relateIdIn(os::SharedMemory(relateIdMemoryName(appName)));
}
