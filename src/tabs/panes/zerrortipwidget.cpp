#include "zerrortipwidget.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int TopInset = 4;
constexpr int CornerRadius = 2;

} // namespace

ZErrorTipWidget::ZErrorTipWidget(QWidget *parent)
    : ZLiteUiDelayInit<QWidget>(parent)
{
}

void ZErrorTipWidget::paintEvent(QPaintEvent *)
{
    const QRect box = rect().adjusted(0, ZLiteStyle::scaled(TopInset), 0, 0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QStyleOption option;
    option.initFrom(this);
    ZDrawHelper::ZDrawBackGroundExArgs args;
    args.roundFlags = ZDrawHelper::RoundAll;
    args.radius = ZLiteStyle::scaled(CornerRadius);
    ZDrawHelper::drawBackGround(&painter, box, QStringLiteral("ZErrorTipWidget"), &option, args);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
