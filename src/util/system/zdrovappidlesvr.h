#pragma once

#include "dozovov/app/izappidlesvr.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>

#include <list>

/// The application's idle service. It serves one item each time the event loop is about to wait, so input is never
/// held up by more than one item's work.
class ZDrovAppIdleSvr : public IZAppIdleSvr, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit ZDrovAppIdleSvr(QObject *parent = nullptr);
    ~ZDrovAppIdleSvr() override;

    void registerItem(QObject *item, bool visibleOnly) override;
    void unregisterItem(QObject *item) override;
    void start() override;
    /// The service runs on until it is destroyed.
    void stop() override {}
    void resetIdle(const IDLE_DELAYPLAN *plan) override;
    bool isRunining() const override { return m_running; }

protected:
    struct tagItem
    {
        QPointer<QObject> object;
        bool visibleOnly = false;
        /// Above m_base, how often the item has asked for more in this period.
        int stamp = 0;
    };

    void doIdleLoop() override;
    void doIdle();
    static bool needIdleEvent(const tagItem &item);
    bool isUpdateQueueEmpty() const { return m_updateQueue.empty(); }
    int countOfUpdateQueue() const { return int(m_updateQueue.size()); }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

private:
    void construct();

    std::list<tagItem> m_updateQueue;
    std::list<tagItem> m_doneQueue;
    bool m_running = false;
    int m_base = 0;
    /// The most repeats that an item has asked for in this period.
    int m_span = 0;
    int m_depth = 0;
    QElapsedTimer m_elapsed;
    QPoint m_lastPointerPosition;

    /// The service that was started first: the one that watches the event loop.
    static ZDrovAppIdleSvr *s_instance;
};
