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

int nearestOf(const QRect &rect, const QVector<QRect> &screens)
{
    // How much of the rectangle a screen shows, or, when it shows none, how far the rectangle lies from it: the gap
    // between their edges, so that a small screen beside a large one is the nearer where the rectangle stands by it.
    const auto closeness = [&rect](const QRect &screen) -> qint64 {
        const QRect shared = screen & rect;
        if (!shared.isEmpty())
            return qint64(shared.width()) * shared.height();
        const qint64 dx = qMax<qint64>(0, qMax(qint64(screen.x()) - (qint64(rect.x()) + rect.width()),
                                               qint64(rect.x()) - (qint64(screen.x()) + screen.width())));
        const qint64 dy = qMax<qint64>(0, qMax(qint64(screen.y()) - (qint64(rect.y()) + rect.height()),
                                               qint64(rect.y()) - (qint64(screen.y()) + screen.height())));
        return -(dx * dx + dy * dy);
    };
    int nearest = -1;
    qint64 best = 0;
    for (int index = 0; index < screens.size(); ++index) {
        const qint64 value = closeness(screens[index]);
        if (nearest < 0 || value > best) {
            nearest = index;
            best = value;
        }
    }
    return nearest;
}

const QScreen *nearestScreen(const QRect &rect)
{
    // The primary screen first, so that it wins a tie.
    QList<QScreen *> screens = QGuiApplication::screens();
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    QVector<QRect> places;
    places.reserve(screens.size());
    for (const QScreen *screen : qAsConst(screens))
        places << screen->geometry();
    const int nearest = nearestOf(rect, places);
    return nearest < 0 ? nullptr : screens[nearest];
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
