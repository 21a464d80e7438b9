#pragma once

#include "os/x11/windowid.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <optional>

/// Gives the keyboard of a dialog that closes back to the dialog that it came from, which still waits for the user. A
/// window manager may hand it to the window at the root of the dialogs instead, such as the main window, where what the
/// user types on would be lost. It sees the events of every widget before the widgets do.
class ZDialogKeyboard : private QAbstractNativeEventFilter
{
public:
    ZDialogKeyboard();
    ~ZDialogKeyboard() override;
    Q_DISABLE_COPY_MOVE(ZDialogKeyboard)

    void inspect(QObject *receiver, const QEvent *event);

private:
    /// A dialog has closed with the keyboard, and the window manager has yet to say where it goes.
    struct Handout
    {
        QPointer<QWidget> owner;
        os::WindowId ownerId = 0;
        os::WindowId closedId = 0;
        /// The windows that the owner belongs to in turn, of this program or of the one that embeds it.
        QVector<os::WindowId> owners;
        QDeadlineTimer deadline;
        /// Whether the window manager's moves of the keyboard are put right until the deadline, not only the first.
        bool untilDeadline = false;
    };

    /// A window that the program has shown and that has yet to be activated.
    struct Shown
    {
        QPointer<QWidget> window;
        QDeadlineTimer deadline;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    /// The window other than \a closed that the program showed lately and that has yet to be given the keyboard.
    QWidget *shownWindowAwaiting(const QWidget *closed) const;
    void dialogClosed(QWidget *dialog);
    /// True once the window manager's choice is known, whether it was put right or left alone.
    bool settle(os::WindowId keyboard);

    QPointer<QWidget> m_lastActive;
    std::optional<Handout> m_handout;
    std::optional<Shown> m_shown;
};
