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

    /// What a move of the keyboard during a handout comes to.
    enum class Settling {
        /// The window manager holds the keyboard, or has left it nowhere or in the closed dialog, for a moment.
        Awaited,
        /// The owner has it.
        Arrived,
        /// It went to a window that the owner belongs to, and is on its way back to the owner.
        PutRight,
        /// It went to another program, where the user keeps it.
        Left,
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    /// Whether the keyboard, at this window, is at a window of this program that the owner of the handout belongs to.
    bool isMisplaced(os::WindowId keyboard) const;
    /// Whether the keyboard, at this window, is with a window of neither this program nor the windows that the owner of
    /// the handout belongs to.
    bool isWithAnotherProgram(os::WindowId keyboard) const;
    /// The window other than \a closed that the program showed lately and that has yet to be given the keyboard.
    QWidget *shownWindowAwaiting(const QWidget *closed) const;
    void dialogClosed(QWidget *dialog);
    Settling settle(os::WindowId keyboard);
    void putRight();

    QPointer<QWidget> m_lastActive;
    std::optional<Handout> m_handout;
    std::optional<Shown> m_shown;
};
