#include "zframeinput_p.h"

#include "zlitemainwindow.h"
#include "zwindowmove.h"

#include "dozovov/app/zapplicationevents.h"
#include "os/x11/pointer.h"
#include "os/x11/windowlock.h"
#include "os/x11/windows.h"

#include <QApplication>
#include <QMouseEvent>
#include <private/qhighdpiscaling_p.h>

namespace {

QWidget *topLevelWidget(QWindow *window)
{
    const QWidget *widget = window->handle() ? QWidget::find(window->winId()) : nullptr;
    return widget ? widget->window() : nullptr;
}

/// A menu or a widget that holds the pointer is owed every event.
bool isPointerFree()
{
    return !QApplication::activePopupWidget() && !QWidget::mouseGrabber();
}

Qt::Edges edgesAt(QWidget *topLevel, QPoint globalPosition)
{
    const auto *mainWindow = qobject_cast<ZLiteMainWindow *>(topLevel);
    const Qt::Edges edges =
        mainWindow ? mainWindow->resizeEdgesAt(topLevel->mapFromGlobal(globalPosition)) : Qt::Edges();
    return edges && os::isWindowEnabled(topLevel->winId()) ? edges : Qt::Edges();
}

Qt::CursorShape resizeCursor(Qt::Edges edges)
{
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

QWidget *widgetAt(QWidget *topLevel, QPoint globalPosition)
{
    QWidget *child = topLevel->childAt(topLevel->mapFromGlobal(globalPosition));
    return child ? child : topLevel;
}

bool isCaption(QWidget *target, QPoint globalPosition)
{
    ZNcHitTestEvent hitTest(target->mapFromGlobal(globalPosition));
    QCoreApplication::sendEvent(target, &hitTest);
    return hitTest.result == ZNcHitTestEvent::Caption;
}

bool takesFocusOnClick(const QWidget *widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus))
            return true;
    }
    return false;
}

} // namespace

bool ZFrameInput::filter(QWindow *window, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return onPress(topLevelWidget(window), *static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return onMove(topLevelWidget(window), *static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && std::exchange(m_pressed, nullptr);
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Hide:
        showResizeCursor({});
        return false;
    case QEvent::Expose:
        // The toolkit gives a window that lets the pointer through its empty input shape before the window manager
        // frames it, and the manager leaves the frame taking the pointer: a shadow's frame, which lies over its host,
        // would take the host's clicks.
        if (!window->parent() && window->isExposed() && window->flags().testFlag(Qt::WindowTransparentForInput))
            os::letPointerThrough(window->winId());
        if (auto *mainWindow = qobject_cast<ZLiteMainWindow *>(topLevelWidget(window)); mainWindow && window->parent())
            mainWindow->raiseResizeEdges();
        return false;
    default:
        return false;
    }
}

bool ZFrameInput::onPress(QWidget *topLevel, const QMouseEvent &event)
{
    // The toolkit sends a double click after the press that makes it, so the press before that one was the pair's
    // first. Where that went to a control that then went away or moved, as a member's reminder goes at its click, the
    // second press is the caption's own press, and no double click of the caption that would maximise the window.
    const bool doubleClick = event.type() == QEvent::MouseButtonDblClick;
    if (doubleClick && m_captionPressed && !m_firstPressOnCaption)
        return true;
    if (!doubleClick)
        m_firstPressOnCaption = std::exchange(m_captionPressed, false);
    m_pressed.clear();
    if (!topLevel || !isPointerFree() || !os::isWindowEnabled(topLevel->winId()))
        return false;

    QWidget *target = widgetAt(topLevel, event.globalPos());
    auto *mainWindow = qobject_cast<ZLiteMainWindow *>(topLevel);
    if (event.button() == Qt::LeftButton && event.buttons() == Qt::LeftButton) {
        if (const Qt::Edges edges = edgesAt(topLevel, event.globalPos())) {
            if (mainWindow)
                mainWindow->pressTakesNoFocus();
            showResizeCursor({});
            return os::startWindowResize(topLevel->winId(),
                                         QHighDpi::toNativePixels(event.globalPos(), topLevel->windowHandle()), edges);
        }
        if (isCaption(target, event.globalPos())) {
            if (mainWindow)
                mainWindow->pressTakesNoFocus();
            m_captionPressed = !doubleClick;
            return pressCaption(topLevel, event);
        }
    }
    if (mainWindow && takesFocusOnClick(target))
        mainWindow->takeInputFocus();
    else if (mainWindow)
        mainWindow->pressTakesNoFocus();
    return false;
}

bool ZFrameInput::pressCaption(QWidget *topLevel, const QMouseEvent &event)
{
    const bool doubleClick = event.type() == QEvent::MouseButtonDblClick;
    if (!doubleClick) {
        m_pressed = topLevel;
        m_pressPosition = event.globalPos();
    }
    QMouseEvent notice(doubleClick ? QEvent::NonClientAreaMouseButtonDblClick : QEvent::NonClientAreaMouseButtonPress,
                       topLevel->mapFromGlobal(event.globalPos()), event.globalPos(), event.button(), event.buttons(),
                       event.modifiers());
    QCoreApplication::sendEvent(topLevel, &notice);
    return true;
}

bool ZFrameInput::onMove(QWidget *topLevel, const QMouseEvent &event)
{
    if (!(event.buttons() & Qt::LeftButton))
        m_pressed.clear();
    if (!m_pressed) {
        const bool hovering = topLevel && !event.buttons() && isPointerFree();
        showResizeCursor(hovering ? edgesAt(topLevel, event.globalPos()) : Qt::Edges());
        return false;
    }
    // The window manager keeps the release, so a move that began at the press would swallow double clicks.
    if ((event.globalPos() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
        ZWindowMove::start(std::exchange(m_pressed, nullptr), m_pressPosition);
    return true;
}

void ZFrameInput::showResizeCursor(Qt::Edges edges)
{
    if (edges == m_cursorEdges)
        return;
    if (std::exchange(m_cursorEdges, edges))
        QGuiApplication::restoreOverrideCursor();
    if (edges)
        QGuiApplication::setOverrideCursor(resizeCursor(edges));
}
