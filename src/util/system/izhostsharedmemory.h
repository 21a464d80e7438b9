#pragma once

#include <QStringList>

// A block of shared text that the launcher has opened and passes on to the shell.
class IZHostSharedMemory
{
public:
    virtual bool attach() = 0;
    virtual void detach() = 0;
    virtual void clear() = 0;
    virtual QString read() = 0;
    virtual void write(const QString &text) = 0;
    virtual bool append(const QString &item, const QString &separator) = 0;
    virtual QString take() = 0;
    virtual bool removeItems(const QStringList &items, const QString &separator) = 0;
    virtual int attachedProcessCount() = 0;
    // Ends the object's life.
    virtual void release() = 0;

protected:
    ~IZHostSharedMemory() = default;
};
