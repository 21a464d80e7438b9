#include "dialogplacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include <algorithm>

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

/// Framed or not, and whether or not it is a QDialog, such as a form that a module shows as a dialog of its own.
bool isDialog(const QWidget *dialog)
{
    return dialog->isWindow() && (qobject_cast<const QDialog *>(dialog) || dialog->windowType() == Qt::Dialog);
}

/// The window that the dialog belongs to: its parent's, or the one that it is a transient window of.
const QWidget *ownerOf(const QWidget *dialog)
{
    if (const QWidget *parent = dialog->parentWidget())
        return parent->window();
    const QWindow *transient = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
    const QWidgetList windows = transient ? QApplication::topLevelWidgets() : QWidgetList();
    const auto owner = std::find_if(windows.begin(), windows.end(),
                                    [transient](const QWidget *window) { return window->windowHandle() == transient; });
    return owner == windows.end() ? nullptr : *owner;
}

/// The frame that the window manager puts around the dialog. Until it has framed the dialog, the best guess is the
/// frame that it gave the last framed window shown here.
QMargins frameOf(const QWidget *dialog)
{
    static QMargins lastFrame;
    if (dialog->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QRect frame = dialog->frameGeometry();
    const QRect own = dialog->geometry();
    if (frame != own)
        lastFrame = QMargins(own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
                             frame.bottom() - own.bottom());
    return lastFrame;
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
    if (!isDialog(dialog) || !dialog->testAttribute(Qt::WA_WState_Visible) || !isUnplaced(dialog, event->type()))
        return;
    const QWidget *owner = ownerOf(dialog);
    if (owner && (!owner->isVisible() || owner->isMinimized()))
        return;
    const QScreen *screen = owner ? QGuiApplication::screenAt(owner->geometry().center()) : dialog->screen();
    if (!owner && !screen)
        return;
    const QRect over = owner ? owner->geometry() : screen->availableGeometry();
    // The dialog's own area stands in the middle, and the window manager's frame, if any, whole on the screen.
    const QMargins frame = frameOf(dialog);
    QRect place(QPoint(), dialog->size());
    place.moveCenter(over.center());
    if (screen)
        place = keptInside(place + frame, screen->availableGeometry()) - frame;
    // A position of its own, which the window manager keeps, rather than one that it may choose itself. A window's
    // position is that of its frame.
    const QPoint framePlace = place.topLeft() - QPoint(frame.left(), frame.top());
    dialog->move(framePlace);
    dialog->setProperty(CentredAt, framePlace);
}

} // namespace dozovov
