#pragma once

#include "zcommonevent.h"

#include <QObject>

/// How a sign of activity is treated: at once when either field is below 1, else only when `delay` milliseconds have
/// passed since the last idle period began.
struct IDLE_DELAYPLAN
{
    int delay = 0;
    int count = 0;
};

/// Tells an item of the idle service that the main thread has nothing else to do.
class ZIdleEvent : public ZCommonEvent
{
public:
    static constexpr auto EventType = Type(32770);

    ZIdleEvent(int repeatIndex, int nestingDepth)
        : ZCommonEvent(EventType)
        , index(repeatIndex)
        , depth(nestingDepth)
    {
    }

    /// How often the item has already asked for more in this idle period.
    int index;
    /// Cleared by the item to get another event in this period.
    bool finished = true;
    /// 1, or more inside an event loop that an item runs.
    int depth;
};

/// Hands each registered object a ZIdleEvent once per idle period. The user's activity begins a new period.
class IZAppIdleSvr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void registerItem(QObject *item, bool visibleOnly) = 0;
    virtual void unregisterItem(QObject *item) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    /// Reports activity; a null plan is the immediate one.
    virtual void resetIdle(const IDLE_DELAYPLAN *plan) = 0;
    virtual bool isRunining() const = 0;

protected:
    virtual void doIdleLoop() = 0;
};
