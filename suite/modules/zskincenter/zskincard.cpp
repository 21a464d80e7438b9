#include "zskincard.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr QSize PreviewSize(160, 100);
constexpr int PreviewRadius = 8;
constexpr int Padding = 8;
constexpr int CaptionHeight = 36;
constexpr int MarkSide = 16;

QString themeClassOf(const ZSkinCard &card)
{
    return card.isChecked() ? "ZSkinCard-Checked" : "ZSkinCard";
}

} // namespace

ZSkinCard::ZSkinCard(const QString &text, const QStringList &previews, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    // One of the choices holds, as among radio buttons, and assistive clients hear so from the toolkit, or from the
    // shell's accessibility layer by the role declared.
    setAutoExclusive(true);
    dozovov::setSpokenRole(this, QAccessible::RadioButton);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (const QString &name : previews)
        m_previews << ZDrawHelper::loadIcon(name);
}

QSize ZSkinCard::sizeHint() const
{
    return ZLiteStyle::dpiScaledSize(PreviewSize + QSize(2 * Padding, Padding + CaptionHeight));
}

void ZSkinCard::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    option.state.setFlag(QStyle::State_Sunken, isDown());
    const QString themeClass = themeClassOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A click leaves the focus on the card as well; only the keyboard's focus gets the ring.
    ZDrawHelper::ZDrawBackGroundExArgs plain;
    plain.ignoredStates.focus = true;
    ZDrawHelper::drawBackGround(&painter, rect(), themeClass, &option, plain);
    if (option.state & QStyle::State_KeyboardFocusChange)
        ZDrawHelper::drawFocusBorder(
            &painter, rect(), themeClass, &option, ZDrawHelper::RoundAll,
            ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(themeClass, ZDrawHelper::Prop_BorderRadius)));

    const int padding = ZLiteStyle::scaled(Padding);
    const QRect preview(QPoint(padding, padding), ZLiteStyle::dpiScaledSize(PreviewSize));
    drawPreview(painter, preview);

    const QRect caption(QPoint(preview.left() + padding / 2, preview.bottom() + 1),
                        QPoint(preview.right(), rect().bottom()));
    const int side = ZLiteStyle::scaled(MarkSide);
    drawMark(painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignVCenter, {side, side}, caption));
    const QRect label = caption.adjusted(side + padding, 0, 0, 0);
    painter.setFont(ZDrawHelper::getFontFromTheme(themeClass, "text"));
    painter.setPen(ZDrawHelper::getColorFromTheme(themeClass, "text"));
    painter.drawText(label, Qt::AlignVCenter, painter.fontMetrics().elidedText(text(), Qt::ElideRight, label.width()));
}

void ZSkinCard::focusInEvent(QFocusEvent *event)
{
    // Tab comes to the choice that holds, as among radio buttons; the arrows lead on to the others.
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton *checked = group() ? group()->checkedButton() : nullptr;
    if (tabbed && checked && checked != this) {
        dozovov::passFocusOn(checked, event->reason());
        return;
    }
    QAbstractButton::focusInEvent(event);
}

void ZSkinCard::keyPressEvent(QKeyEvent *event)
{
    QAbstractButton::keyPressEvent(event);
    // The toolkit moves Up and Down only to a card above or below; in a row of cards, as among radio buttons laid out
    // side by side, they lead to the card before and after, as Left and Right do.
    const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!vertical || !hasFocus())
        return;
    const bool before = event->key() == Qt::Key_Up;
    const bool reversed = layoutDirection() == Qt::RightToLeft;
    const Qt::Key along = before != reversed ? Qt::Key_Left : Qt::Key_Right;
    QKeyEvent sideways(event->type(), along, event->modifiers(), event->text(), event->isAutoRepeat(), event->count());
    QAbstractButton::keyPressEvent(&sideways);
    event->setAccepted(sideways.isAccepted());
}

void ZSkinCard::drawPreview(QPainter &painter, const QRect &area) const
{
    painter.save();
    for (int index = 0; index < m_previews.size(); ++index) {
        painter.setClipRect(area.adjusted(area.width() * index / m_previews.size(), 0, 0, 0));
        m_previews[index].paint(&painter, area);
    }
    painter.restore();
    ZDrawHelper::drawBackGroundPlus(&painter, area, Qt::NoBrush, ZDrawHelper::getColorFromTheme("ZSkinCard", "preview"),
                                    ZLiteStyle::scaled(PreviewRadius));
}

void ZSkinCard::drawMark(QPainter &painter, const QRectF &area) const
{
    const QString themeClass = themeClassOf(*this);
    const qreal ring = ZLiteStyle::dpiScaled(ZDrawHelper::getHintFromTheme(themeClass, "mark"));
    painter.setPen(QPen(ZDrawHelper::getColorFromTheme(themeClass, "mark"), ring));
    painter.setBrush(ZDrawHelper::getColorFromTheme(themeClass, "mark-centre"));
    painter.drawEllipse(area.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
}
