#include "dialogplacement.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

namespace dozovov {

namespace {

/// Where centreUnplacedDialog() last put the dialog. Once the dialog stands elsewhere, its code or its user has
/// placed it, and it keeps that place as the toolkit's own placement lets it.
constexpr char CentredAt[] = "dozovovCentredAt";

/// A dialog that shows is unplaced unless something has moved it. Once it is shown, the window manager moves it for
/// the user without telling the toolkit, so only a dialog that still stands where it was centred follows its size.
bool isUnplaced(const QWidget *dialog, QEvent::Type cause)
{
    const QVariant centred = dialog->property(CentredAt);
    const bool standsCentred = centred.isValid() && centred.toPoint() == dialog->pos();
    return standsCentred || (cause == QEvent::Show && !dialog->testAttribute(Qt::WA_Moved));
}

} // namespace

const QScreen *nearestScreen(const QRect &rect)
{
    const auto closeness = [&rect](const QScreen *screen) {
        const QRect shared = screen->geometry() & rect;
        return shared.isEmpty() ? -(screen->geometry().center() - rect.center()).manhattanLength()
                                : shared.width() * shared.height();
    };
    const QScreen *nearest = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (!nearest || closeness(screen) > closeness(nearest))
            nearest = screen;
    }
    return nearest;
}

QRect keptInside(QRect rect, const QRect &area)
{
    rect.moveRight(qMin(rect.right(), area.right()));
    rect.moveBottom(qMin(rect.bottom(), area.bottom()));
    rect.moveLeft(qMax(rect.left(), area.left()));
    rect.moveTop(qMax(rect.top(), area.top()));
    return rect;
}

bool movesUnplacedDialog(const QEvent *event)
{
    // What the window system resizes, the user may be resizing.
    return (event->type() == QEvent::Show || event->type() == QEvent::Resize) && !event->spontaneous();
}

void centreUnplacedDialog(QWidget *dialog, const QEvent *event)
{
    if (!qobject_cast<QDialog *>(dialog) || !dialog->isWindow()
        || !dialog->windowFlags().testFlag(Qt::FramelessWindowHint) || !dialog->testAttribute(Qt::WA_WState_Visible)
        || !isUnplaced(dialog, event->type()))
        return;
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || owner->isMinimized())
        return;
    QRect place(QPoint(), dialog->size());
    place.moveCenter(owner->geometry().center());
    if (const QScreen *screen = QGuiApplication::screenAt(owner->geometry().center()))
        place = keptInside(place, screen->availableGeometry());
    // A position of its own, which the window manager keeps, rather than one that it may choose itself.
    dialog->move(place.topLeft());
    dialog->setProperty(CentredAt, place.topLeft());
}

} // namespace dozovov
