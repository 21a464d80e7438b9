/*
 * Draws one clickable row and handles its keys. Sizes are fixed numbers put through
 * ZLiteStyle::scaled, while the font and corner radius come from the theme class. Enter is turned
 * into a click here, and the Up and Down keys are passed on to the parent.
 */
#include "zcreatefilerow.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr char ThemeClass[] = "ZCreateFilePanel-Row";
constexpr int Height = 36;
constexpr int IconSide = 16;
constexpr int Padding = 10;
constexpr int TrailingSpace = 32;
} // namespace

ZCreateFileRow::ZCreateFileRow(const QIcon &icon, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setIcon(icon);
    setText(text);
    setAccessibleName(text);
    // With Tab focus only, a mouse click does not move the focus and so does not leave the ring on
    // the row.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setFont(ZDrawHelper::getFontFromTheme(ThemeClass, ZDrawHelper::Prop_Text));
}

QSize ZCreateFileRow::sizeHint() const
{
    // Before scaling, the fixed part is 20 + 16 + 10 + 32 = 78; the text's own width is added
    // unscaled.
    const int width =
        ZLiteStyle::scaled(2 * Padding + IconSide + Padding + TrailingSpace) + fontMetrics().horizontalAdvance(text());
    return {width, ZLiteStyle::scaled(Height)};
}

void ZCreateFileRow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QAbstractButton presses itself on Space but not on Enter.
        animateClick(0);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The panel moves between its rows.
        event->ignore();
        break;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void ZCreateFileRow::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    option.state.setFlag(QStyle::State_Sunken, isDown());
    // The row that the keys have reached looks as the one under the pointer does, and is ringed besides.
    if (hasFocus())
        option.state |= QStyle::State_MouseOver;
    const int radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ThemeClass, "radius"));
    QPainter painter(this);
    ZDrawHelper::drawBackGround(&painter, rect(), ThemeClass, &option);
    ZDrawHelper::drawFocusBorder(&painter, rect(), ThemeClass, &option, ZDrawHelper::RoundAll, radius);

    const int padding = ZLiteStyle::scaled(Padding);
    const int side = ZLiteStyle::scaled(IconSide);
    const QRect iconRect(padding, (height() - side) / 2, side, side);
    icon().paint(&painter, iconRect);
    // Unscaled, the icon covers 10 to 25, so the text starts at 25 + 1 + 10 = 36; right() is the
    // last pixel inside, hence the 1.
    const QRect textRect = rect().adjusted(iconRect.right() + 1 + padding, 0, -padding, 0);
    ZDrawHelper::drawText(&painter, textRect, text(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, font(),
                          ThemeClass, &option);
}
