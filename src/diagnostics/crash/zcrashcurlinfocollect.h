#pragma once

#include "dozovov/task/zasynctask.h"

/// Counts the earlier runs that ended without an orderly exit, posts the counts and forgets those runs.
class ZCrashCurlInfoCollect : public dozovov::ZAsyncTask
{
    Q_OBJECT

protected:
    void runTask() override;

private:
    bool collectCrashCount();

    int m_crashCount = 0;
    int m_todayCrashCount = 0;
};
