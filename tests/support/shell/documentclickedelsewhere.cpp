#include "documentclickedelsewhere.h"

#include "os/x11/windows.h"
#include "support/desktop.h"

#include <QTest>
#include <QWidget>

namespace test {

DocumentClickedElsewhere::DocumentClickedElsewhere()
    : m_window(std::make_unique<Peer>("peer_foreground"))
{
    const os::WindowId top = m_window->nextLine().toULongLong();
    if (!top || !QTest::qWaitFor([top] { return os::isWindowVisible(top); }, Patience))
        return;
    // Active before the click, the window stays so: the click changes only the window that holds the keyboard in it.
    // One that activated the window would change what the window manager announces, which this process reads.
    os::activateWindow(top);
    if (!QTest::qWaitFor([top] { return os::activeWindow() == top; }, Patience))
        return;
    m_document = std::make_unique<Peer>("peer_cover", QStringList{QString::number(top)});
    const os::WindowId cover = m_document->nextLine().toULongLong();
    if (!cover || !QTest::qWaitFor([cover] { return os::isWindowVisible(cover); }, Patience))
        return;
    click(os::windowGeometry(cover).center());
    m_holdsKeyboard =
        QTest::qWaitFor([cover, top] { return os::focusWindow() == cover && os::activeWindow() == top; }, Patience);
}

bool becomesActive(const QWidget *widget)
{
    const os::WindowId id = widget->window()->internalWinId();
    return id
           && QTest::qWaitFor([id] { return os::activeWindow() == id && os::isSameOrInside(os::focusWindow(), id); },
                              Patience);
}

} // namespace test
