#include "zdrovshadowbutton.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "style/metrics/zdrovstyleoptions.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int DefaultBlur = 10;
}

ZDrovShadowButton::ZDrovShadowButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setMouseTracking(true);
}

void ZDrovShadowButton::setShadowThickness(int thickness)
{
    m_shadowThickness = thickness;
}

QSize ZDrovShadowButton::sizeHint() const
{
    using namespace ZDrawHelper;
    const QString themeClass = metaObject()->className();
    const int blur = ZLiteStyle::scaled(getHintFromTheme(themeClass, Prop_Shadow_Blur, DefaultBlur));
    const QFontMetrics metrics(getFontFromTheme(themeClass, Prop_Text));
    return {metrics.horizontalAdvance(text()) + 2 * blur, height()};
}

QSize ZDrovShadowButton::minimumSizeHint() const
{
    return sizeHint();
}

void ZDrovShadowButton::mouseMoveEvent(QMouseEvent *event)
{
    const bool hovered = hitButton(event->pos());
    if (std::exchange(m_hovered, hovered) != hovered)
        update();
}

void ZDrovShadowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ZDrovStyleOptionShadowButton option;
    initStyleOption(&option);
    style()->drawControl(StyleElement, &option, &painter, this);
}

bool ZDrovShadowButton::hitButton(const QPoint &pos) const
{
    return rect().marginsRemoved(QMargins() + m_shadowThickness).contains(pos);
}

void ZDrovShadowButton::initStyleOption(ZDrovStyleOptionShadowButton *option) const
{
    if (!option)
        return;
    option->initFrom(this);
    option->icon = icon();
    option->text = text();
    option->iconSize = iconSize();
    option->shadowThickness = m_shadowThickness;
    option->state.setFlag(QStyle::State_Sunken, isDown());
    option->state.setFlag(QStyle::State_On, isChecked());
    if (!hitButton(mapFromGlobal(QCursor::pos())))
        option->state.setFlag(QStyle::State_MouseOver, false);
}
