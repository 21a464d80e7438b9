#include "ztempleteshopclosetipswidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

const QString MenuThemeClass = QStringLiteral("ZDrovMenuWidget");
constexpr int TickSide = 16;
constexpr int GapAfterText = 28;

QColor menuColor(const QString &property, const QColor &defaultColor = {})
{
    return ZDrawHelper::getColorFromTheme(MenuThemeClass, property, defaultColor);
}

} // namespace

ZTempleteShopCloseTipsWidget::ZTempleteShopCloseTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    setProperty(ZDrawHelper::ObjectThemeClassName, MenuThemeClass);
}

void ZTempleteShopCloseTipsWidget::setupUi()
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, menuColor(ZDrawHelper::Prop_Text));
    colors.setColor(QPalette::Disabled, QPalette::WindowText, menuColor(QStringLiteral("text-disable")));

    m_textLabel = new QLabel(this);
    m_textLabel->setPalette(colors);
    m_textLabel->setWordWrap(true);
    m_textLabel->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("templeteShopCloseTips_label"));

    // The tick stands in the column where the other items have their icons.
    const int iconWidth = ZLiteStyle::uiFontDpiScaledSize(TickSide, TickSide).width();
    const QMargins iconMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovLiteCustom15);
    const int width = iconWidth + iconMargins.left() + iconMargins.right();
    m_tickLabel = new QLabel(this);
    m_tickLabel->setFixedWidth(width);
    m_tickLabel->setContentsMargins((width - iconWidth) / 2, 0, (width - iconWidth) / 2, 0);

    row->addWidget(m_tickLabel);
    row->addWidget(m_textLabel);
    row->addSpacing(ZLiteStyle::scaled(GapAfterText));
}

QLabel *ZTempleteShopCloseTipsWidget::textLabel() const
{
    return m_textLabel;
}

void ZTempleteShopCloseTipsWidget::setChecked(bool checked)
{
    if (!m_tickLabel)
        return;
    if (!checked) {
        m_tickLabel->clear();
        return;
    }
    const QSize side = ZLiteStyle::uiFontDpiScaledSize(TickSide, TickSide);
    const QIcon tick = ZDrawHelper::loadIcon("check", this);
    m_tickLabel->setPixmap(tick.pixmap(tick.actualSize(side)));
}

void ZTempleteShopCloseTipsWidget::setText(const QString &text)
{
    if (m_textLabel)
        m_textLabel->setText(text);
}

void ZTempleteShopCloseTipsWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit hover();
}

void ZTempleteShopCloseTipsWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
}

void ZTempleteShopCloseTipsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), menuColor(ZDrawHelper::Prop_Background, Qt::white));
    if (m_textLabel && m_textLabel->isEnabled() && rect().contains(mapFromGlobal(QCursor::pos())))
        painter.fillRect(rect(),
                         QBrush(ZDrawHelper::getGradientFromTheme("ZMenuWidgetLayoutItem", "background-hover")));
}
