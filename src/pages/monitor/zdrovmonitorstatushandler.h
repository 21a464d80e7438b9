#pragma once

/// Decides what becomes of a close handler whose monitor has a result.
class ZDrovMonitorStatusHandler
{
public:
    enum HandlePolicy { HP_Wait = 0, HP_Continue = 1, HP_Abort = 2 };

    HandlePolicy getHandlePolicy() const { return m_handlePolicy; }
    void setHandlePolicy(HandlePolicy policy) { m_handlePolicy = policy; }

private:
    HandlePolicy m_handlePolicy = HP_Wait;
};
