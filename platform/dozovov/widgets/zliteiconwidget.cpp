/*
 * Paints an icon at a set size, centred within the widget's margins, and greyed by the icon's
 * disabled mode when the widget is disabled.
 */
#include "zliteiconwidget.h"

#include "dozovov/theme/zlitestyle.h"

#include <QPainter>

ZLiteIconWidget::ZLiteIconWidget(QWidget *parent)
    : QWidget(parent)
    , m_iconSize(ZLiteStyle::dpiScaledSize(16, 16))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZLiteIconWidget::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void ZLiteIconWidget::setIconSize(const QSize &size)
{
    m_iconSize = size;
    // The hint depends on the icon size, so the layout has to ask again.
    updateGeometry();
    update();
}

QSize ZLiteIconWidget::sizeHint() const
{
    // An icon of 20 by 20 with margins of 2 above and below asks for 20 by 24.
    return m_iconSize.grownBy(contentsMargins());
}

void ZLiteIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_icon.paint(&painter, QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, m_iconSize, contentsRect()),
                 Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
