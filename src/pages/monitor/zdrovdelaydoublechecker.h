#pragma once

#include <QTimer>
#include <QWeakPointer>

#include <functional>

class ZDrovCloseHandlerMonitorItemBase;

/// Gives a page that is still loading more time before its close counts as hung. It pauses the step's stopwatch and
/// asks again after a long wait: a page that still loads has hung, and for one that has loaded the close is dropped.
class ZDrovDelayDoubleChecker : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovDelayDoubleChecker(QObject *parent = nullptr);

    /// \a check answers whether loading still blocks the close.
    void start(const QWeakPointer<ZDrovCloseHandlerMonitorItemBase> &item, std::function<bool()> check);
    void stopTimer() { m_timer.stop(); }

signals:
    /// The wait is over, whatever the check answered. The manager then drops this checker itself, and not the first
    /// that it would find for the handler, which may be another or, once the item is gone, none.
    void expired();

private slots:
    void onTimeout();

private:
    QWeakPointer<ZDrovCloseHandlerMonitorItemBase> m_item;
    std::function<bool()> m_checkFunc;
    QTimer m_timer;
};
