#pragma once

/// Times the stages of the start.
class ZDrovStartupCounter
{
public:
    static ZDrovStartupCounter *instance();

    void recordStartPageBegin();
    void recordStartPageEnd();
};
