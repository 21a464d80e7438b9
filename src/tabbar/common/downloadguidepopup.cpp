/*
 * Builds the card pop-up in pieces and places it on the screen. A caller makes the hidden window
 * with create(), puts the labels from createQrCode() and createInvitation() into the returned
 * card, and then hands the shadow's margins to showUnder(). The card, picture and text sizes are
 * unscaled and go through ZLiteStyle, while the shadow's lengths are used as they arrive. The
 * labels are children of the card, so Qt deletes them with the pop-up.
 */
#include "downloadguidepopup.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zresourceloader.h"
#include "dozovov/widgets/anchorplacement.h"
#include "dozovov/widgets/zliteboxshadow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace downloadguidepopup {

namespace {

constexpr char QrCodePicture[] = ":/icons/standalone_pdf_ios_qrcode_180x180.png";
constexpr QSize CardSize(212, 260);
constexpr QSize QrCodeSize(180, 180);
constexpr int TextPixelSize = 12;
// A QR code needs its white whatever the skin.
constexpr char CardStyle[] = "QWidget{color:#4F5D79; background:#FFFFFF; border-radius:2px; border:1px}";
constexpr QRgb TextColour = 0x4F5D79;
constexpr QRgb ShadowColour = 0x3A000000;

void setBackground(QWidget *widget, const QColor &background)
{
    // An invalid colour, which is the default argument of both label makers, leaves the palette as
    // it was.
    if (!background.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
}

} // namespace

Popup create(QWidget *parent, QObject *shadowParent, const ShadowShape &shape)
{
    ZResourceLoader::loadPictures();
    auto *popup = new QWidget(parent, Qt::Popup | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new ZLiteBoxShadow(shadowParent ? shadowParent : popup, 0, shape.offsetY, shape.blur,
                                      QColor::fromRgba(ShadowColour), 0);
    shadow->setRadius(shape.radius);
    const QSize cardSize = ZLiteStyle::dpiScaledSize(CardSize);
    // The window has to hold the shadow around the card, so its size comes from the shadow. The
    // layout below uses the shadow's own margins, which keeps the card inside that frame.
    popup->setFixedSize(shadow->caculateSize(cardSize));
    shadow->initFrame(popup);

    auto *outer = new QVBoxLayout(popup);
    outer->setContentsMargins(shadow->shadowMargins());
    auto *card = new QFrame(popup);
    card->setFixedSize(cardSize);
    card->setStyleSheet(CardStyle);
    outer->addWidget(card);
    return {popup, shadow, card};
}

QLabel *createQrCode(QWidget *card, const QColor &background)
{
    auto *label = new QLabel(card);
    label->setPixmap(QPixmap(QrCodePicture));
    // Stretches the picture to whatever the scaled label measures, so one picture serves every
    // display scale.
    label->setScaledContents(true);
    label->setFixedSize(ZLiteStyle::dpiScaledSize(QrCodeSize));
    setBackground(label, background);
    return label;
}

QLabel *createInvitation(const QString &text, const QSize &size, QWidget *card, const QColor &background)
{
    auto *label = new QLabel(text, card);
    // The pop-up holds no control, and the code's picture says nothing to a screen reader: the pop-up goes by what it
    // invites to, which the reader says as it comes up.
    dozovov::setSpokenName(card->window(), text.simplified());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(ZLiteStyle::scaled(TextPixelSize));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(TextColour));
    label->setPalette(palette);
    setBackground(label, background);
    label->setFixedSize(ZLiteStyle::dpiScaledSize(size));
    return label;
}

void showUnder(QWidget *popup, const QMargins &shadow, const QRect &anchor, const QPoint &topLeft)
{
    // The placing is worked out on the card alone, without its shadow, and the margins are put
    // back for the move. With topLeft (100, 50) and margins of 10 the card starts at (110, 60); if
    // nothing shifts it, the window goes to (100, 50) again.
    QRect card = QRect(topLeft, popup->size()).marginsRemoved(shadow);
    if (const QScreen *screen = zlite::anchorScreen(anchor)) {
        const QRect area = screen->availableGeometry();
        zlite::openAboveIfNoRoomBelow(anchor, card, area);
        // A button that reaches past the screen's edge leaves its card on the screen all the same.
        card.moveRight(qMin(card.right(), area.right()));
        // The left edge is settled last, so a card wider than the screen shows its left side and
        // runs over on the right.
        card.moveLeft(qMax(card.left(), area.left()));
    }
    popup->move(card.topLeft() - QPoint(shadow.left(), shadow.top()));
    popup->show();
}

} // namespace downloadguidepopup
