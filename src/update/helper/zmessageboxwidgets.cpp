#include "zmessageboxwidgets.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/windowshape.h"

#include <QDialog>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

int px(int length)
{
    return ZLiteStyle::scaled(length);
}

QRect insetByBorder(const QRect &rect)
{
    return rect.adjusted(px(1), px(1), -px(1), -px(1));
}

} // namespace

void ZWindowDrag::follow(QWidget *window, const QMouseEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (m_offset)
            window->move(event->globalPos() + *m_offset);
    } else if (event->button() == Qt::LeftButton) {
        m_offset.reset();
        if (event->type() != QEvent::MouseButtonRelease)
            m_offset = window->pos() - event->globalPos();
    }
}

ZMessageBoxMainWindowWidget::ZMessageBoxMainWindowWidget(QDialog *dialog)
    // As a dialog, the window manager keeps it above its parent.
    : QWidget(dialog, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_dialog(dialog)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZMessageBoxMainWindowWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        m_dialog->reject();
    else
        QWidget::keyPressEvent(event);
}

void ZMessageBoxMainWindowWidget::moveEvent(QMoveEvent *event)
{
    const QMargins margins = m_dialog->layout()->contentsMargins();
    if (!margins.isNull())
        m_dialog->move(pos() - QPoint(margins.left(), margins.top()));
    event->accept();
}

void ZMessageBoxMainWindowWidget::resizeEvent(QResizeEvent *)
{
    zlite::maskCornersIfOpaque(this, px(Radius));

    const QMargins margins = m_dialog->layout()->contentsMargins();
    m_dialog->setFixedSize(size().grownBy(margins));
    QPainterPath underPanel;
    underPanel.addRoundedRect(rect().translated(margins.left(), margins.top()), px(Radius), px(Radius));
    zlite::maskIfOpaque(m_dialog, underPanel);
}

void ZMessageBoxMainWindowWidget::closeEvent(QCloseEvent *event)
{
    event->ignore();
    m_dialog->close();
}

void ZMessageBoxMainWindowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const int radius = px(Radius);
    QPainterPath ring;
    ring.addRoundedRect(rect(), radius, radius);
    ring.addRoundedRect(insetByBorder(rect()), radius - px(1), radius - px(1));
    // Without a compositor nothing shines through the ring, so it needs a ground.
    if (!mask().isEmpty())
        painter.fillRect(rect(), Qt::white);
    painter.fillPath(ring, QColor(13, 13, 13, 30));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(insetByBorder(rect()), radius, radius);
}

void ZShadowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    painter.setPen(QColor(220, 220, 220));
    painter.drawRoundedRect(insetByBorder(rect()), m_radius - px(1), m_radius - px(1));
}

bool ZClearPushButton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        setState(State::Hovered);
        break;
    case QEvent::Leave:
    case QEvent::Show:
    case QEvent::Hide:
        setState(State::Normal);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            setState(event->type() == QEvent::MouseButtonPress ? State::Pressed : State::Normal);
        break;
    default:
        break;
    }
    return QPushButton::event(event);
}

void ZClearPushButton::setState(State state)
{
    m_state = state;
    update();
}

void ZClearPushButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const bool hasText = !text().isEmpty();
    const QRect face = hasText ? rect() : QRect(0, 0, px(24), px(24));
    const int radius = px(hasText ? 6 : 4);
    if (m_state != State::Normal) {
        painter.setBrush(QColor(m_state == State::Pressed ? "#E2E2E2" : "#0D0D0D0F"));
        painter.drawRoundedRect(face, radius, radius);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor("#0f0f0f"), ZLiteStyle::dpiScaled(1.0), Qt::DotLine, Qt::SquareCap, Qt::RoundJoin));
        painter.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius, radius);
    }
    if (hasText) {
        painter.setPen(QColor(13, 13, 13, 230));
        painter.drawText(face, Qt::AlignCenter, text());
    }
    QRect iconRect(0, 0, px(16), px(16));
    iconRect.moveCenter(face.center());
    icon().paint(&painter, iconRect);
}
