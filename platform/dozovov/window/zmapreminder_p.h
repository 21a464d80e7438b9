#pragma once

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

/// Reminds the window manager of the program's dialogs that it has shown but that the window manager has not mapped a
/// moment later, as main windows remind it of themselves: one that has just started can leave a request to map a window
/// unanswered until something else reaches it, and what the user typed meanwhile would go to whatever held the
/// keyboard. A dialog that has been mapped once is not reminded of again: whoever unmaps it then, as the shell does
/// with a document's dialog that belongs to a page that does not show, hides it on purpose; nor is one that the desktop
/// shows in the toolkit's place. It sees the events of every widget before the widgets do.
class ZMapReminder : private QAbstractNativeEventFilter
{
public:
    ZMapReminder();
    ~ZMapReminder() override;
    Q_DISABLE_COPY_MOVE(ZMapReminder)

    void inspect(QObject *receiver, const QEvent *event);

private:
    struct Awaited
    {
        QPointer<QWidget> window;
        int remindersLeft = 0;
        QDeadlineTimer due;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    void remind();

    QVector<Awaited> m_awaited;
    QTimer m_check;
};
