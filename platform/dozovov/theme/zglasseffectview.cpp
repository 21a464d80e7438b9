/*
 * Draws a tinted, rounded sheet behind a widget by taking over its paint events. The filter paints
 * the glass, sends the same event on to the widget for its content, and then clears what lies
 * beyond the corners. That order matters, as the content must cover the glass and the cut must
 * come after both.
 */
#include "zglasseffectview.h"

#include "zstylization.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

/// How much of the window colour each material holds, out of 255.
int tintAlpha(int material)
{
    constexpr int ClearGlassAlpha = 160;
    constexpr int FrostedGlassAlpha = 230;
    return material == ZStylization::ClearGlass ? ClearGlassAlpha : FrostedGlassAlpha;
}

QPainterPath outline(const QWidget *widget, int radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), radius, radius);
    return path;
}

} // namespace

// The target is also the parent, so the view is deleted with the widget it watches.
ZGlassEffectView::ZGlassEffectView(QWidget *target, int radius, int material)
    : QObject(target)
    , m_target(target)
    , m_radius(radius)
    , m_material(material)
{
    target->installEventFilter(this);
    target->update();
}

bool ZGlassEffectView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target || event->type() != QEvent::Paint || m_targetPaints)
        return false;
    paintGlass(static_cast<QPaintEvent *>(event)->rect());
    {
        // The event sent below passes through this filter again. The flag lets it go on to the
        // widget, where the filter would otherwise call itself without end.
        const QScopedValueRollback nested(m_targetPaints, true);
        QCoreApplication::sendEvent(m_target, event);
    }
    cutCorners();
    return true;
}

void ZGlassEffectView::paintGlass(const QRect &area) const
{
    QPainter painter(m_target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Wipes the old pixels first, since a translucent tint laid over the previous one would grow
    // denser with each repaint.
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = m_target->palette().color(QPalette::Window);
    tint.setAlpha(tintAlpha(m_material));
    painter.fillPath(outline(m_target, m_radius), tint);
}

void ZGlassEffectView::cutCorners() const
{
    if (m_radius <= 0)
        return;
    QPainterPath beyond;
    beyond.addRect(QRectF(m_target->rect()));
    QPainter painter(m_target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // Clear mode erases whatever the colour is, so the black only supplies full coverage.
    painter.fillPath(beyond.subtracted(outline(m_target, m_radius)), Qt::black);
}
