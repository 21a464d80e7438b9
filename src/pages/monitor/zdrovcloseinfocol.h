#pragma once

#include <QString>

/// Collects the steps of a close for its statistics.
class ZDrovCloseInfoCol
{
public:
    void setInfo(const QString &classType, const QString &mainType, const QString &subType, const QString &actionType,
                 int pid);
};
