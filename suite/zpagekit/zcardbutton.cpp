/*
 * Paints a button as a themed card, its icon above its elided name, and lets Return and Enter
 * press it. The constructor has the icon prepared at the device pixel size that paintEvent later
 * draws, so the two must keep using the same IconSize. The size hints and the painting scale the
 * same constants, so card and contents grow together.
 */
#include "zcardbutton.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr char ThemeClass[] = "ZCardButton";
constexpr int CardHeight = 136;
constexpr int IconSize = 48;
constexpr int IconTop = 28;
constexpr int TextMargin = 8;
} // namespace

ZCardButton::ZCardButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setIcon(icon);
    // A card is shown as soon as it is made, on a page that is laid out first.
    const int side = qRound(ZLiteStyle::scaled(IconSize) * devicePixelRatioF());
    ZDrawHelper::prepareIcon(icon, {side, side});
    setText(text);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ZCardButton::sizeHint() const
{
    return ZLiteStyle::dpiScaledSize(160, CardHeight);
}

QSize ZCardButton::minimumSizeHint() const
{
    return ZLiteStyle::dpiScaledSize(IconSize + 2 * TextMargin, CardHeight);
}

void ZCardButton::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    // initFrom() fills in enabled, focus and hover but not the pressed state, so that is added for
    // the theme's background.
    option.state.setFlag(QStyle::State_Sunken, isDown());

    QPainter painter(this);
    ZDrawHelper::drawBackGround(&painter, rect(), ThemeClass, &option);

    const int side = ZLiteStyle::scaled(IconSize);
    const QRect picture((width() - side) / 2, ZLiteStyle::scaled(IconTop), side, side);
    icon().paint(&painter, picture);

    const int margin = ZLiteStyle::scaled(TextMargin);
    // Unscaled, the name is centred between 75, the picture's last row (28 + 48 - 1), and 127,
    // eight above the card's last.
    const QRect name = rect().adjusted(margin, picture.bottom(), -margin, -margin);
    ZDrawHelper::drawText(&painter, name, text(), Qt::AlignCenter, ZDrawHelper::getFontFromTheme(ThemeClass, "text"),
                          ThemeClass, &option, Qt::ElideRight);
}

void ZCardButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}
