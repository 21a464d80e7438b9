#pragma once

#include "support/peer.h"

#include <memory>

class QWidget;

namespace test {

/// Another program's window in which the user has just clicked a document, whose window a third process embeds in
/// it, as the document processes do in the shell's. That process took the keyboard at the time of the click, of which
/// this one read nothing: a request of this process stamped with the last time that it did read comes before that
/// change of the focus, and a window manager that passes the time on to the server then leaves the window that it asks
/// for behind.
class DocumentClickedElsewhere
{
public:
    DocumentClickedElsewhere();
    Q_DISABLE_COPY_MOVE(DocumentClickedElsewhere)

    /// Whether the document holds the keyboard; false when it could not be shown or clicked in time.
    [[nodiscard]] bool holdsKeyboard() const { return m_holdsKeyboard; }

private:
    std::unique_ptr<Peer> m_window;
    std::unique_ptr<Peer> m_document;
    bool m_holdsKeyboard = false;
};

/// Whether the top-level window that holds the widget comes to be the active one, with the keyboard in it.
[[nodiscard]] bool becomesActive(const QWidget *widget);

} // namespace test
