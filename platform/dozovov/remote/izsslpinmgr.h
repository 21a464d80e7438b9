#pragma once

#include <QString>

// Restricts the certificates that the suite's servers may present.
class IZSslPinMgr
{
public:
    virtual ~IZSslPinMgr() = default;

    virtual void init() = 0;
    virtual void updatePins(const QString &serverUrl, const QString &pin, const QString &backupPin) = 0;
};
