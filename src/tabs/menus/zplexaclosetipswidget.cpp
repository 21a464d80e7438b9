#include "zplexaclosetipswidget.h"

#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace {

const QString ItemThemeClass = QStringLiteral("ZMenuWidgetItem");
constexpr int TickSide = 16;
constexpr int GapAfterText = 28;
constexpr QMargins RowMargins(0, 2, 0, 2);

QColor itemColor(const QString &property, const QColor &defaultColor = {})
{
    return ZDrawHelper::getColorFromTheme(ItemThemeClass, property, defaultColor);
}

} // namespace

ZPlexaCloseTipsWidget::ZPlexaCloseTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    setupUi();
    setProperty(ZDrawHelper::ObjectThemeClassName, QStringLiteral("ZDrovMenuWidget"));
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::TabFocus);
}

void ZPlexaCloseTipsWidget::setupUi()
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(ZLiteStyle::dpiScaledMargins(RowMargins));

    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, itemColor(ZDrawHelper::Prop_Text));
    colors.setColor(QPalette::Disabled, QPalette::WindowText, itemColor(QStringLiteral("text-disable")));

    m_textLabel = new QLabel(this);
    m_textLabel->setPalette(colors);
    m_textLabel->setWordWrap(true);
    m_textLabel->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("plexaCloseTips_label"));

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

void ZPlexaCloseTipsWidget::setChecked(bool checked)
{
    if (!m_tickLabel)
        return;
    if (!checked) {
        m_tickLabel->clear();
        return;
    }
    const QSize side = ZLiteStyle::uiFontDpiScaledSize(TickSide, TickSide);
    const QIcon tick = ZDrawHelper::loadIcon("symbol_tick_zd", this);
    m_tickLabel->setPixmap(tick.pixmap(tick.actualSize(side)));
}

void ZPlexaCloseTipsWidget::setText(const QString &text)
{
    if (m_textLabel)
        m_textLabel->setText(text);
    setProperty(ZLiteUi::Prop_TabFocusText, text);
}

void ZPlexaCloseTipsWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit hover();
}

void ZPlexaCloseTipsWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
}

void ZPlexaCloseTipsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), itemColor(ZDrawHelper::Prop_Background, Qt::white));
    const int radius = ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(ItemThemeClass, "menuitem-radius", 0));
    if (m_textLabel && m_textLabel->isEnabled() && rect().contains(mapFromGlobal(QCursor::pos()))) {
        // An enabled row under the pointer: without State_Enabled the state would name the disabled look.
        const QBrush hover = ZDrawHelper::getBrushFromTheme(
            ItemThemeClass,
            ZDrawHelper::attachPropState(ZDrawHelper::Prop_Background, QStyle::State_Enabled | QStyle::State_MouseOver),
            QBrush(Qt::NoBrush), false);
        if (hover.style() != Qt::NoBrush) {
            const int side = ZLiteStyle::scaled(1), top = ZLiteStyle::scaled(2);
            ZDrawHelper::drawBackGroundPlus(&painter, rect().adjusted(side, top, -side, -top), hover, QColor(), radius,
                                            ZDrawHelper::RoundAll);
        }
    }
    if (dozovov::isAccessibilityKeyboardEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        ZDrawHelper::drawFocusBorder(&painter, rect(), ItemThemeClass, &option, ZDrawHelper::RoundAll, radius);
    }
}
