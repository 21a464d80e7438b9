#include "doubleclicktail.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Takes the presses that follow within a double click's time at the place of the click, and their release, from
// every window of the program; it goes after that time, or after the release.
class DoubleClickTail : public QObject
{
public:
    explicit DoubleClickTail(QPoint at)
        : QObject(qApp)
        , m_at(at)
    {
        qApp->installEventFilter(this);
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

namespace zlite {

void takeDoubleClickTail(const QWidget *window)
{
    const QPoint pointer = QCursor::pos();
    if (QGuiApplication::mouseButtons() == Qt::NoButton && window->rect().contains(window->mapFromGlobal(pointer)))
        new DoubleClickTail(pointer);
}

} // namespace zlite
