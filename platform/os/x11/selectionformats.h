#pragma once

#include <QByteArray>

// Asks the owner of a selection, such as the clipboard, which formats it holds. The toolkit asks each question on one
// window and one property, and takes the first answer that comes to that window for the answer to the question that
// waits: the late answer of an owner that was stopped is taken for that of a later question, whose own answer then
// waits for the next one.
namespace os {

enum class SelectionFormats {
    /// The owner names a format that it can give.
    Some,
    /// It names none, or refuses the question.
    Nothing,
    /// No one holds the selection.
    NoOwner,
    /// It has not answered within the time.
    Unanswered,
    /// There is no display to ask.
    Unavailable,
};

/// Asks the owner of \a selection ("CLIPBOARD", "PRIMARY") which formats it holds, as of the user's \a time (0 for
/// now), and waits at most \a timeoutMs for its answer. It asks on a connection of this process's own, which the
/// toolkit's event loop never waits on, from a window that no earlier question still waits on, and takes only the
/// answer that comes to that window for that selection and target: a late answer to an earlier question comes to the
/// window of its own, which then serves again. Must not ask an owner of this process's, which cannot answer while it
/// waits. Called on the thread that paints this process's windows, it makes the pointer over them busy once it has
/// waited 100 ms, until it returns.
SelectionFormats askSelectionFormats(const QByteArray &selection, quint32 time, int timeoutMs);

/// Whether a native event is an owner's answer to a question about a selection. The toolkit takes the answer to a
/// question of its own before its event loop sees it: one that comes to the event loop answers a question that it had
/// given up.
bool isSelectionAnswer(const QByteArray &eventType, void *message);

} // namespace os
