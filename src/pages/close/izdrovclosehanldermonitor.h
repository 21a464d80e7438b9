#pragma once

class ZDrovCloseHandler;

/// Watches the steps of a close chain, which has no time-outs of its own.
class IZDrovCloseHanlderMonitor
{
public:
    virtual ~IZDrovCloseHanlderMonitor() = default;

    virtual void onStart(ZDrovCloseHandler *handler) = 0;
    virtual void onFinished(ZDrovCloseHandler *handler, bool aborted) = 0;
};
