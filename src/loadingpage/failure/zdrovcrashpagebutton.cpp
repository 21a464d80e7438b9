/*
 * Sizes the button once, at construction, from its text and the theme's font; a text set later
 * does not widen it.
 */
#include "zdrovcrashpagebutton.h"

#include "dozovov/theme/zlitestyle.h"

ZDrovCrashPageButton::ZDrovCrashPageButton(const QString &text, QWidget *parent)
    : ZLiteButton(parent, LargeSize)
{
    QFont font;
    font.setPixelSize(ZDrawHelper::getFontFromTheme(staticMetaObject.className(), ZDrawHelper::Prop_Text).pixelSize());
    setFont(font);
    setText(text);
    setContentsMargins({});
    setCursor(Qt::PointingHandCursor);
    // At 100 %, a text 60 pixels wide gives a button of 80 by 32.
    setFixedSize(fontMetrics().horizontalAdvance(text) + ZLiteStyle::scaled(20), ZLiteStyle::scaled(32));
}
