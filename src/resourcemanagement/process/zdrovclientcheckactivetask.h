#pragma once

#include "dozovov/task/zasynctask.h"

/// Finds out, off the main thread, whether a document process still exists. Without a process id the answer is yes.
class ZDrovClientCheckActiveTask : public dozovov::ZAsyncTask
{
    Q_OBJECT

public:
    explicit ZDrovClientCheckActiveTask(int pid);

signals:
    void checkActiveResult(bool alive);

protected:
    void runTask() override;
    void onRunComplete() override;

private:
    const int m_pid;
    bool m_active = true;
};
