/*
 * Paints a soft shadow into a window's margins from an event filter. On each Paint the shadow goes
 * down first, and as the filter returns false, the window then paints its content on top. The same
 * pass gives the content rectangle to the pointer plate, and a Hide makes the plate forget it.
 * Margins, drawing and plate all depend on one availability flag, which starts from what the style
 * reports about translucent windows.
 */
#include "zliteboxshadow.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "windowshape.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

ZLiteBoxShadow::ZLiteBoxShadow(QObject *parent, int offsetX, int offsetY, int blur, const QColor &color, int spread)
    : QObject(parent)
    , m_offset(offsetX, offsetY)
    , m_blur(blur)
    , m_spread(spread)
    , m_color(color)
    , m_available(ZLiteStyle::supportsTranslucentWindows())
{
}

void ZLiteBoxShadow::setRadius(int radius)
{
    m_radius = radius;
}

void ZLiteBoxShadow::setColor(const QColor &color)
{
    m_color = color;
}

QMargins ZLiteBoxShadow::shadowMargins() const
{
    if (!m_available)
        return {};
    // With blur 10, spread 0 and a vertical offset of 4, the top margin is 6 and the bottom 14. An
    // offset beyond blur plus spread gives 0, never a negative margin.
    const auto reach = [this](int offset) { return qMax(0, m_blur + m_spread + offset); };
    return {reach(-m_offset.x()), reach(-m_offset.y()), reach(m_offset.x()), reach(m_offset.y())};
}

QSize ZLiteBoxShadow::caculateSize(const QSize &contentSize) const
{
    return contentSize.grownBy(shadowMargins());
}

void ZLiteBoxShadow::initFrame(QWidget *window)
{
    window->installEventFilter(this);
}

void ZLiteBoxShadow::draw(QPainter *painter, const QRect &contentRect) const
{
    if (!m_available)
        return;
    ZDrawHelper::ZDrawShadowArgs args;
    args.rect = contentRect;
    args.radius = m_radius;
    args.blur = m_blur;
    args.spread = m_spread;
    args.offsetX = m_offset.x();
    args.offsetY = m_offset.y();
    args.color = m_color;
    ZDrawHelper::drawShadowBorder(painter, args);
}

bool ZLiteBoxShadow::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Paint) {
        const QRect content = window->rect().marginsRemoved(shadowMargins());
        QPainter painter(window);
        draw(&painter, content);
        if (m_available)
            m_pointerPlate.follow(window, content);
    } else if (event->type() == QEvent::Hide) {
        m_pointerPlate.forget();
    }
    return false;
}
