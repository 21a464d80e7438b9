#include "doubleclicktail.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Keeps the window of the last press in the program, and when it came, for as long as no key has been pressed since:
// only a window that closes at its own click has the second click of a double click to take.
class LastPress : public QObject
{
public:
    explicit LastPress(QCoreApplication *application)
        : QObject(application)
    {
        application->installEventFilter(this);
    }

    bool wasIn(const QWidget *window) const
    {
        return m_window && m_window == window->windowHandle() && m_since.isValid()
               && m_since.elapsed() <= QApplication::doubleClickInterval();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // The window system's press reaches the window first, then the widget under it.
            if (watched->isWindowType())
                m_window = static_cast<QWindow *>(watched);
            else if (watched->isWidgetType())
                m_window = static_cast<QWidget *>(watched)->window()->windowHandle();
            else
                return false;
            m_since.start();
        } else if (type == QEvent::KeyPress) {
            m_window = nullptr;
            m_since.invalidate();
        }
        return false;
    }

private:
    QPointer<QWindow> m_window;
    QElapsedTimer m_since;
};

// The program's, which deletes it as it ends.
QPointer<LastPress> lastPress;

// Only a program with widgets has pop-ups to close at a click; the program's services have none.
void watchPresses()
{
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        lastPress = new LastPress(application);
}

// Takes the presses that follow within a double click's time at the place of the click, and their release, from
// every window of the program; it goes after that time, or after the release.
class DoubleClickTail : public QObject
{
public:
    explicit DoubleClickTail(QPoint at)
        : QObject(QCoreApplication::instance())
        , m_at(at)
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(QApplication::doubleClickInterval(), this, [this] {
            if (!m_pressed)
                deleteLater();
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<const QMouseEvent *>(event);
            if (m_pressed || (mouse->globalPos() - m_at).manhattanLength() <= QApplication::startDragDistance()) {
                m_pressed = true;
                return true;
            }
            deleteLater();
        } else if (type == QEvent::MouseButtonRelease && m_pressed) {
            deleteLater();
            return true;
        }
        return false;
    }

private:
    const QPoint m_at;
    bool m_pressed = false;
};

} // namespace

// From the start, as the press that a window closes at comes before it closes.
Q_COREAPP_STARTUP_FUNCTION(watchPresses)

namespace zlite {

void takeDoubleClickTail(const QWidget *window)
{
    // A window that closes for another reason, on Escape, at a timer or with its anchor, leaves the next click where
    // the pointer rests to what lies there.
    if (!lastPress || !lastPress->wasIn(window))
        return;
    const QPoint pointer = QCursor::pos();
    if (QGuiApplication::mouseButtons() == Qt::NoButton && window->rect().contains(window->mapFromGlobal(pointer)))
        new DoubleClickTail(pointer);
}

} // namespace zlite
