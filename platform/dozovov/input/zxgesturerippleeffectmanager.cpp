/*
 * Draws a spreading circle as a child of the target's top-level window. showRipple() first lets go
 * of the circle before it, then settles on a widget and position, and creates the new circle only
 * if its type is switched on. closeRipple() gives up the pointer, after which the circle deletes
 * itself.
 */
#include "zxgesturerippleeffectmanager.h"

#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int TapDiameter = 40;
constexpr int LongPressDiameter = 64;
constexpr int SpreadMs = 180;
const QColor RippleColor(128, 128, 128, 72);
} // namespace

class ZxGestureRippleEffectManager::Ripple : public QWidget
{
public:
    Ripple(QWidget *window, const QPoint &centre, int diameter)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
        // Fractions of the full radius: in a widget 40 wide, the circle grows from a radius of 6
        // to one of 20.
        m_spread.setStartValue(0.3);
        m_spread.setEndValue(1.0);
        m_spread.setDuration(SpreadMs);
        connect(&m_spread, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        m_spread.start();
        show();
    }

    void finish()
    {
        // An animation that has already stopped will not emit finished() again, so waiting for it
        // would leave the circle on screen.
        if (m_spread.state() == QAbstractAnimation::Running)
            connect(&m_spread, &QVariantAnimation::finished, this, &QObject::deleteLater);
        else
            deleteLater();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(RippleColor);
        const qreal radius = m_spread.currentValue().toReal() * width() / 2;
        painter.drawEllipse(QRectF(rect()).center(), radius, radius);
    }

private:
    QVariantAnimation m_spread;
};

ZxGestureRippleEffectManager *ZxGestureRippleEffectManager::instance()
{
    static ZxGestureRippleEffectManager manager;
    return &manager;
}

void ZxGestureRippleEffectManager::setLastTargetInfo(QWidget *widget, const QPoint &globalPos)
{
    m_lastWidget = widget;
    m_lastPos = globalPos;
}

void ZxGestureRippleEffectManager::showRipple(RippleType type, const QPoint &globalPos, QWidget *widget)
{
    closeRipple();
    // Without a widget the passed position is ignored as well, so that position and widget come
    // from the same touch.
    const QPoint pos = widget ? globalPos : m_lastPos;
    if (!widget)
        widget = m_lastWidget;
    if (!widget || !(type == TapRipple ? m_tapEnabled : m_longPressEnabled))
        return;
    const int diameter = ZLiteStyle::scaled(type == TapRipple ? TapDiameter : LongPressDiameter);
    m_ripple = new Ripple(widget->window(), widget->window()->mapFromGlobal(pos), diameter);
}

void ZxGestureRippleEffectManager::closeRipple()
{
    if (m_ripple)
        static_cast<Ripple *>(m_ripple.data())->finish();
    // The old circle may still be spreading; forgetting it here lets a new one start beside it.
    m_ripple.clear();
}
