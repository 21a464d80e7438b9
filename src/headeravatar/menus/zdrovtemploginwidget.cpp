/*
 * Asks for a menu through sig_showMenu when the pointer enters or Down is pressed, and leaves the
 * showing to whoever is connected.
 */
#include "zdrovtemploginwidget.h"

#include "dozovov/theme/zlitestyle.h"
#include "zrt/i18n.h"

#include <QKeyEvent>

namespace {

constexpr int Spacing = 4;
constexpr int DomesticWidth = 60;
constexpr int Height = 28;
constexpr int TextPadding = 20;

} // namespace

ZDrovTempLoginWidget::ZDrovTempLoginWidget(QWidget *parent)
    : ZLiteButton(parent, MediumSize)
{
    setSpacing(ZLiteStyle::scaled(Spacing));
    setText(tr("Login Temporarily"));
    applyThemeClass("ZDrovTempLoginActionWidget_button");
    setContentsMargins(ZLiteStyle::dpiScaledMargins(0, 6, 0, 6));
    setMouseTracking(true);
}

void ZDrovTempLoginWidget::setShortText(bool shortText)
{
    if (shortText == m_shortText)
        return;
    m_shortText = shortText;
    setText(shortText ? tr("Temporarily") : tr("Login Temporarily"));
}

// The domestic width ignores the text. In the international interface, at scale 1, a text 70 wide
// gives 70 + 20 = 90, while one 30 wide gives 50 and is raised to 60.
QSize ZDrovTempLoginWidget::sizeHint() const
{
    const int minimum = ZLiteStyle::scaled(DomesticWidth);
    const int height = ZLiteStyle::scaled(Height);
    if (!zrt::i18n::internationalUi())
        return {minimum, height};
    const int width = fontMetrics().horizontalAdvance(text()) + ZLiteStyle::scaled(TextPadding);
    return {qMax(width, minimum), height};
}

void ZDrovTempLoginWidget::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    emit sig_showMenu();
}

void ZDrovTempLoginWidget::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys can carry the keypad flag, so it is ignored; Down with another modifier, or
    // repeated by holding the key, goes to the base class.
    if (event->key() == Qt::Key_Down && !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat()) {
        event->accept();
        emit sig_showMenu();
        return;
    }
    ZLiteButton::keyPressEvent(event);
}
