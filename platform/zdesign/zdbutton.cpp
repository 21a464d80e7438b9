/*
 * Sizes and paints a push button from theme values. The type picks the theme class, and the size
 * picks the least height. The size hints and the painting share one measurement of icon, gap and
 * text, so what is drawn is centred as a block of the width that was reserved for it.
 */
#include "zdbutton.h"

#include "zdesignstyle.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace zd {
namespace {

// Indexed by ButtonType, as Heights is by ButtonSize, so each array must keep the order of its
// enum.
constexpr const char *TypeClasses[] = {"ZDButton-Primary", "ZDButton-Secondary", "ZDButton-Light"};
constexpr int Heights[] = {24, 28, 32};
constexpr int LeastPlateWidth = 72;
constexpr int IconGap = 4;

} // namespace

ZDButton::ZDButton(QWidget *parent)
    : ZDButton(QString(), parent)
{
}

ZDButton::ZDButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
    , ZLiteThemeSupports(this)
{
    setAttribute(Qt::WA_Hover);
    setIconSize(ZDesignStyle::dpiScaledSize(16, 16));
    // Goes through the setter, because the member's default value alone applies no theme class.
    setButtonType(Secondary);
}

void ZDButton::setButtonType(ButtonType type)
{
    m_type = type;
    applyThemeClass(TypeClasses[type]);
}

void ZDButton::setButtonSize(ButtonSize size)
{
    m_size = size;
    updateGeometry();
}

void ZDButton::setHighlight(bool highlight)
{
    m_highlight = highlight;
    update();
}

QSize ZDButton::contentSize() const
{
    QSize size = text().isEmpty() ? QSize(0, 0) : fontMetrics().size(Qt::TextShowMnemonic, text());
    // The emptiness test still sees the text's size, so a lone icon gets no gap. At 100 %, a text
    // 40 wide with a 16 wide icon gives 40 + 16 + 4 = 60.
    if (!icon().isNull())
        size = iconSize().expandedTo(size)
               + QSize(size.isEmpty() ? 0 : iconSize().width() + ZDesignStyle::scaled(IconGap), 0);
    return size;
}

QSize ZDButton::sizeHint() const
{
    ensurePolished();
    const int height = qMax(ZDesignStyle::scaled(Heights[m_size]), contentSize().height());
    // Without text the button is a square, and neither the padding nor the least width applies.
    if (text().isEmpty())
        return {height, height};
    const int width = contentSize().width() + 2 * themeLength(QStringLiteral("text-padding"));
    return {m_type == Light ? width : qMax(width, ZDesignStyle::scaled(LeastPlateWidth)), height};
}

QSize ZDButton::minimumSizeHint() const
{
    return sizeHint();
}

void ZDButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    drawThemedPlate(&painter, rect(), option.state);
    drawThemedFocusRing(&painter, rect(), option.state);

    const QRect content = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, contentSize(), rect());
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    if (!icon().isNull())
        ZDrawHelper::drawIcon(&painter, QStyle::alignedRect(layoutDirection(), leading, iconSize(), content), icon(),
                              &option);

    const QString property = m_highlight && m_type != Primary ? QStringLiteral("highlight") : ZDrawHelper::Prop_Text;
    painter.setPen(themeColor(property, stateSuffix(option.state)));
    // In a left-to-right layout the icon takes the left end of the block and the text the right,
    // which leaves the gap between them.
    painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip, text());
}

} // namespace zd
