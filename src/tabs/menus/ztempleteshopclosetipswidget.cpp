/*
 * Paints a check row as the menu's background with a hover gradient over the whole rectangle, and
 * leaves the layout, tick and text to the base class, which gets zero margins here.
 */
#include "ztempleteshopclosetipswidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"

#include <QLabel>
#include <QPainter>

namespace {

const QString MenuThemeClass = QStringLiteral("ZDrovMenuWidget");

QColor menuColor(const QString &property, const QColor &defaultColor = {})
{
    return ZDrawHelper::getColorFromTheme(MenuThemeClass, property, defaultColor);
}

} // namespace

ZTempleteShopCloseTipsWidget::ZTempleteShopCloseTipsWidget(QWidget *parent)
    : ZStoreCloseTipsWidget(parent, {MenuThemeClass, QMargins(), "templeteShopCloseTips_label", "check"})
{
}

void ZTempleteShopCloseTipsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), menuColor(ZDrawHelper::Prop_Background, Qt::white));
    // The pointer's position is mapped into the row at each paint, so no hover flag is kept. A
    // disabled label gets no hover fill.
    if (m_textLabel && m_textLabel->isEnabled() && rect().contains(mapFromGlobal(QCursor::pos())))
        painter.fillRect(rect(),
                         QBrush(ZDrawHelper::getGradientFromTheme("ZMenuWidgetLayoutItem", "background-hover")));
}
