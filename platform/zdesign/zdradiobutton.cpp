/*
 * Wraps a radio button's text by having the style draw the indicator without text and then drawing
 * the text beside it. The height calculation and the painting use the same indent and first-line
 * offset, so the space asked for fits what is drawn.
 */
#include "zdradiobutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace zd {

namespace {
constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

void ZDRadioButton::setWordWrap(bool wrap)
{
    m_wrap = wrap;
    QSizePolicy policy(wrap ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                       wrap ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    // Without this flag, layouts would not ask heightForWidth.
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
}

int ZDRadioButton::textIndent() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Measured left to right in either direction, so that left() is the indent's width; paintEvent
    // mirrors the text area itself.
    option.direction = Qt::LeftToRight;
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).left();
}

int ZDRadioButton::firstLineTop() const
{
    return (QRadioButton::sizeHint().height() - fontMetrics().height()) / 2;
}

QSize ZDRadioButton::sizeHint() const
{
    const QSize oneLine = QRadioButton::sizeHint();
    return m_wrap ? QSize(textIndent(), oneLine.height()) : oneLine;
}

int ZDRadioButton::heightForWidth(int width) const
{
    // Three lines of 16 with an offset of 2 above and below need 48 + 4 = 52.
    return fontMetrics().boundingRect(0, 0, width - textIndent(), 0, WrapFlags, text()).height() + 2 * firstLineTop();
}

void ZDRadioButton::paintEvent(QPaintEvent *event)
{
    if (!m_wrap) {
        QRadioButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // Keeps the indicator beside the first line instead of halfway down the wrapped text.
    option.rect.setHeight(QRadioButton::sizeHint().height());
    option.text.clear();
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_RadioButton, option);
    const QRect area =
        QStyle::visualRect(layoutDirection(), rect(), rect().adjusted(textIndent(), firstLineTop(), 0, 0));
    painter.drawItemText(area, WrapFlags, palette(), isEnabled(), text(), QPalette::WindowText);
}

} // namespace zd
