#include "zwindowmove.h"

#include "zlitemainwindow.h"

#include "os/x11/pointer.h"

#include <QApplication>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>

namespace {

constexpr int PollIntervalMs = 16;

ZWindowMove *moveOf(const QWidget *window)
{
    return window->findChild<ZWindowMove *>(QString(), Qt::FindDirectChildrenOnly);
}

/// Restores a maximised window under the pointer, as a window manager does not move a maximised window: the gripped
/// point keeps its share of the window's width and its height above the window's top. Returns the window's new point
/// under the pointer.
QPoint restoreUnder(QWidget *window, QPoint grip)
{
    const QRect maximised = window->frameGeometry();
    QSize size = window->normalGeometry().size();
    // A window that was shown maximised has no size of its own to come back to.
    if (size.isEmpty())
        size = maximised.size() * 2 / 3;
    const double share = double(grip.x() - maximised.x()) / qMax(1, maximised.width());
    const QPoint topLeft(grip.x() - qRound(share * size.width()), maximised.y());
    window->showNormal();
    window->setGeometry(QRect(topLeft + (window->geometry().topLeft() - window->frameGeometry().topLeft()), size));
    return grip;
}

} // namespace

void ZWindowMove::start(QWidget *window, QPoint grip)
{
    if (moveOf(window))
        return;
    auto *move = new ZWindowMove(window, grip);
    if (auto *mainWindow = qobject_cast<ZLiteMainWindow *>(window)) {
        connect(move, &ZWindowMove::moving, mainWindow, &ZLiteMainWindow::systemMoving);
        connect(move, &ZWindowMove::finished, mainWindow, &ZLiteMainWindow::systemMoveFinished);
    }
    move->advance();
}

bool ZWindowMove::isMoving(const QWidget *window)
{
    return moveOf(window);
}

ZWindowMove::ZWindowMove(QWidget *window, QPoint grip)
    : QObject(window)
    , m_window(window)
    , m_grip(grip)
{
    m_timer.start(PollIntervalMs, this);
}

void ZWindowMove::timerEvent(QTimerEvent *)
{
    advance();
}

void ZWindowMove::advance()
{
    const os::PointerState pointer = os::pointerState();
    if (!(pointer.buttons & Qt::LeftButton) || (m_handedOver && !m_window->isVisible())) {
        finish();
    } else if (m_handedOver) {
        if (std::exchange(m_lastPointer, pointer.position) != pointer.position)
            emit moving();
    } else if (const QWindow *handle = m_window->windowHandle(); handle && handle->isExposed()) {
        // A maximised window comes back to its own size only once the pointer has gone as far as a drag goes: a press
        // that is let go where it was, as a click or a double click of the caption, leaves it maximised.
        if (m_window->isMaximized() && !m_window->isFullScreen()) {
            const QPoint pointed = QHighDpi::fromNativePixels(pointer.position, handle);
            if ((pointed - m_grip).manhattanLength() < QApplication::startDragDistance())
                return;
            m_grip = restoreUnder(m_window, m_grip);
        }
        m_lastPointer = QHighDpi::toNativePixels(m_grip, handle);
        m_handedOver = os::startWindowMove(m_window->winId(), m_lastPointer);
        if (!m_handedOver)
            finish();
    }
}

void ZWindowMove::finish()
{
    m_timer.stop();
    if (m_handedOver)
        os::cancelWindowMove(m_window->internalWinId());
    setParent(nullptr);
    deleteLater();
    emit finished();
}
