#pragma once

#include <QtGlobal>

/// Is told of a crash, on the crashing thread, just before the process ends.
class IZCrashNotify
{
public:
    virtual qint32 CrashNotify() = 0;

protected:
    ~IZCrashNotify() = default;
};
