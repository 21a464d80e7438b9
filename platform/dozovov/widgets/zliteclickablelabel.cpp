/*
 * A label that acts as a link: it reports a click from the mouse, the keyboard or an accessibility
 * press through the one signal labelClicked. Pointer and press changes only ask for a repaint;
 * textState then derives the state afresh, and currentTextColor and currentFont turn it into the
 * link's look.
 */
#include "zliteclickablelabel.h"

#include "dozovov/core/spokenname.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

ZLiteClickableLabel::ZLiteClickableLabel(QWidget *parent)
    : ZLiteLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setHoverCursorMode(true);
    dozovov::setSpokenRole(this, QAccessible::Link);
}

ZLiteClickableLabel::ZLiteClickableLabel(const QString &text, QWidget *parent)
    : ZLiteClickableLabel(parent)
{
    setText(text);
}

void ZLiteClickableLabel::setUnderlineMode(StyleMode mode)
{
    m_underline = mode;
    restyle();
}

void ZLiteClickableLabel::setBoldMode(StyleMode mode)
{
    m_bold = mode;
    restyle();
}

void ZLiteClickableLabel::setHoverCursorMode(bool on)
{
    m_hoverCursor = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ZLiteClickableLabel::setStateActive(bool active)
{
    m_active = active;
    restyle();
}

void ZLiteClickableLabel::accessiblePress()
{
    emit labelClicked();
}

void ZLiteClickableLabel::enterEvent(QEvent *event)
{
    ZLiteLabel::enterEvent(event);
    restyle();
}

void ZLiteClickableLabel::leaveEvent(QEvent *event)
{
    ZLiteLabel::leaveEvent(event);
    restyle();
}

void ZLiteClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, and the accept below overrides its verdict, so the label keeps
    // the left press and gets the release.
    ZLiteLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    event->accept();
    update();
}

void ZLiteClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    ZLiteLabel::mouseReleaseEvent(event);
    // Clears the press and tests it in one step: a release without a left press here emits
    // nothing. Another button's release returns before the exchange and leaves the press standing.
    if (event->button() != Qt::LeftButton || !std::exchange(m_pressed, false))
        return;
    event->accept();
    update();
    // Letting go outside the label cancels the click. The signal comes last, after the press is
    // cleared and the repaint requested.
    if (rect().contains(event->pos()))
        emit labelClicked();
}

void ZLiteClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit labelClicked();
    else
        ZLiteLabel::keyPressEvent(event);
}

void ZLiteClickableLabel::paintEvent(QPaintEvent *event)
{
    ZLiteLabel::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Drawn after the base class has finished, so the ring lies over the text.
    drawThemedFocusRing(&painter, rect(), option.state);
}

QColor ZLiteClickableLabel::currentTextColor(const QString &state, const QColor &defaultColor) const
{
    const bool down = state == stateSuffix(QStyle::State_Enabled | QStyle::State_Sunken);
    // A pressed label counts as hovered too: if the palette sets Link but not LinkVisited, it
    // takes the Link colour. With neither set, the base class chooses.
    const bool hovered = down || state == stateSuffix(QStyle::State_Enabled | QStyle::State_MouseOver);
    if (down && palette().isBrushSet(QPalette::Active, QPalette::LinkVisited))
        return palette().color(QPalette::LinkVisited);
    if (hovered && palette().isBrushSet(QPalette::Active, QPalette::Link))
        return palette().color(QPalette::Link);
    return ZLiteLabel::currentTextColor(state, defaultColor);
}

QStyle::State ZLiteClickableLabel::textState() const
{
    QStyle::State state = ZLiteLabel::textState();
    // An inactive or disabled label keeps the base class's state.
    if (m_active && isEnabled()) {
        state.setFlag(QStyle::State_MouseOver, underMouse());
        state.setFlag(QStyle::State_Sunken, m_pressed);
    }
    return state;
}

QFont ZLiteClickableLabel::currentFont() const
{
    const bool hovered = textState() & QStyle::State_MouseOver;
    const auto applies = [hovered](StyleMode mode) { return mode == StyleAlways || (mode == StyleOnHover && hovered); };
    QFont font = ZLiteLabel::currentFont();
    if (applies(m_underline))
        font.setUnderline(true);
    if (applies(m_bold))
        font.setBold(true);
    return font;
}

void ZLiteClickableLabel::restyle()
{
    // Bold text is wider, so the layout must measure again; an underline leaves the width as it
    // is.
    if (m_bold != StyleNever)
        updateGeometry();
    update();
}
