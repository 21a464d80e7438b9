#include "zdrovcrashpagebutton.h"

#include "dozovov/theme/zlitestyle.h"

#include <QKeyEvent>

ZDrovCrashPageButton::ZDrovCrashPageButton(const QString &text, QWidget *parent)
    : ZLiteButton(parent, LargeSize)
{
    QFont font;
    font.setPixelSize(ZDrawHelper::getFontFromTheme(staticMetaObject.className(), ZDrawHelper::Prop_Text).pixelSize());
    setFont(font);
    setText(text);
    setContentsMargins({});
    setCursor(Qt::PointingHandCursor);
    setFixedSize(fontMetrics().horizontalAdvance(text) + ZLiteStyle::scaled(20), ZLiteStyle::scaled(32));
}

void ZDrovCrashPageButton::keyPressEvent(QKeyEvent *event)
{
    // A button of the toolkit takes only Space; the page stands where a dialog's default button would take Enter.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() & ~Qt::KeypadModifier)
        return ZLiteButton::keyPressEvent(event);
    if (!event->isAutoRepeat())
        animateClick();
    event->accept();
}
