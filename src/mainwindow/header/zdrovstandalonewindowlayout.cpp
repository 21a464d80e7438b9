#include "zdrovstandalonewindowlayout.h"

#include "dozovov/theme/zrtlhelper.h"
#include "style/metrics/zdrovstyle.h"

#include <QWidget>

namespace {
constexpr int LeftMargin = 15;
constexpr int IconGap = 7;
constexpr int TitleGap = 20;
} // namespace

ZDrovStandAloneWindowLayout::ZDrovStandAloneWindowLayout(QWidget *header, QWidget *buttons, QWidget *icon,
                                                         QWidget *title)
    : QLayout(header)
    , m_buttons(buttons)
    , m_icon(icon)
    , m_title(title)
{
}

int ZDrovStandAloneWindowLayout::buttonsWidth() const
{
    return m_buttons ? m_buttons->sizeHint().width() : 0;
}

void ZDrovStandAloneWindowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const auto place = [&rect](QWidget *widget, int x, int width) {
        if (widget)
            widget->setGeometry(ZRTLHelper::toVisualRect({x, rect.top(), width, rect.height()}, rect));
    };
    const int right = rect.right() - buttonsWidth();
    const int iconLeft = rect.left() + ZLiteStyle::scaled(LeftMargin);
    const int iconWidth = m_icon ? ZLiteStyle::scaled(IconSize) : 0;
    const int titleLeft = iconLeft + iconWidth + ZLiteStyle::scaled(IconGap);
    place(m_buttons, right + 1, buttonsWidth());
    place(m_icon, iconLeft, iconWidth);
    place(m_title, titleLeft, qAbs(titleLeft - right) - ZLiteStyle::scaled(TitleGap));
}

QSize ZDrovStandAloneWindowLayout::sizeHint() const
{
    return {spacing() + buttonsWidth(),
            ZDrovStyle::pixelMetric(parentWidget()->style(), ZDrovStyle::PM_DrovTabBodyHeight)};
}
