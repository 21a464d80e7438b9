#pragma once

// Whether this is the shell's first launch since the system started.
class ZColdStartupCheck
{
public:
    ZColdStartupCheck() = delete;

    // Fixed at the first call, so it stays true after this launch has been recorded.
    static bool isColdStartup();
    // Records a cold start, which makes later launches warm. Only the first call acts.
    static void updateColdStartupReg();

private:
    static bool _isColdStartup();
};
