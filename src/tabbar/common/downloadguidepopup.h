#pragma once

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QSize>

class QFrame;
class QLabel;
class QString;
class QWidget;
class ZLiteBoxShadow;

/// The pop-up of both tab bars that invites the user to the mobile PDF application: a white card over a box shadow,
/// with the QR code and a line of invitation. Each bar lays out the card and places the pop-up itself.
namespace downloadguidepopup {

/// The shadow's lengths, as the bar scales them.
struct ShadowShape
{
    int offsetY;
    int blur;
    int radius;
};

struct Popup
{
    QWidget *popup;
    ZLiteBoxShadow *shadow;
    /// Where the QR code and the invitation go.
    QFrame *card;
};

/// A hidden frameless pop-up of \a parent, sized for the card and its shadow. The shadow belongs to \a shadowParent,
/// or to the pop-up without one.
Popup create(QWidget *parent, QObject *shadowParent, const ShadowShape &shape);

/// Shows \a popup at \a topLeft, its card within the \a shadow margins under \a anchor; where the card has no room
/// below the anchor on the screen it stands as far above it instead, and it keeps within the screen's sides.
void showUnder(QWidget *popup, const QMargins &shadow, const QRect &anchor, const QPoint &topLeft);

/// The QR code at its scaled size; a valid \a background becomes the label's window colour.
QLabel *createQrCode(QWidget *card, const QColor &background = {});
/// The invitation of fixed \a size in the card's text colour; a valid \a background as above.
QLabel *createInvitation(const QString &text, const QSize &size, QWidget *card, const QColor &background = {});

} // namespace downloadguidepopup
