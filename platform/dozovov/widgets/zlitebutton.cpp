/*
 * Lays out and paints a button with an icon, a text or both, and works out the size it asks for. A
 * paint gathers the widget's state into a style option through initStyleOption, and draw works
 * from that option; icon position, capsule mode, the ring switch and the spin are still read from
 * the button itself. Subclasses can step in at initStyleOption, drawIcon and drawText. The setters
 * store their value and ask for a repaint, and setSpacing asks for a new layout as well.
 */
#include "zlitebutton.h"

#include "dozovov/input/zxgesturesink.h"
#include "dozovov/theme/zdrawhelper.h"
#include "metrics_p.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

using namespace zlite;

namespace {

constexpr int TextButtonHeights[] = {24, 28, 32};
constexpr int DefaultMargin = 4;
constexpr int DefaultSpacing = 4;
constexpr int RotationMs = 1000;

// A text of nothing but spaces counts as none, which makes sizeHint and draw treat the button as
// icon-only. The mnemonic flag keeps the ampersand of "&Open" out of the width.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    return text.trimmed().isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, text).width();
}

// The order of the tests decides: disabled wins over pressed, and pressed over hovered.
QIcon::Mode iconMode(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (state & QStyle::State_Sunken)
        return QIcon::Selected;
    return state & QStyle::State_MouseOver ? QIcon::Active : QIcon::Normal;
}

} // namespace

ZLiteButton::ZLiteButton(QWidget *parent, SizeType sizeType)
    : QAbstractButton(parent)
    , ZLiteThemeSupports(this)
    , m_sizeType(sizeType)
    , m_spacing(scaled(DefaultSpacing))
{
    // Makes the toolkit repaint the button when the pointer enters or leaves, which the hover look
    // relies on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setIconSize(ZLiteStyle::dpiScaledSize(IconExtent, IconExtent));
    setContentsMargins(QMargins() + scaled(DefaultMargin));
}

void ZLiteButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
    update();
}

void ZLiteButton::setIconPosition(IconPosition position)
{
    m_iconPosition = position;
    // Changing sides leaves the size hint as it was, so a repaint is enough.
    update();
}

void ZLiteButton::setRoundFlags(int flags)
{
    m_roundFlags = flags;
    update();
}

void ZLiteButton::setCapsuleMode(bool on)
{
    m_capsule = on;
    update();
}

void ZLiteButton::setClickingStyle(bool on)
{
    m_clickingStyle = on;
    update();
}

void ZLiteButton::setFocusBorderEnabled(bool enabled)
{
    m_focusBorderEnabled = enabled;
    update();
}

void ZLiteButton::setIconAutoRotatable(bool rotating)
{
    // A repeated call with the same value must not restart the spin from 0 degrees.
    if (rotating == (m_rotation != nullptr))
        return;
    // Deleting the animation also ends its connection to update. The null pointer is what tells
    // drawIcon to paint the icon upright again.
    delete std::exchange(m_rotation, nullptr);
    if (rotating) {
        m_rotation = new QVariantAnimation(this);
        m_rotation->setStartValue(0.0);
        m_rotation->setEndValue(360.0);
        m_rotation->setDuration(RotationMs);
        // Loops until the animation is deleted.
        m_rotation->setLoopCount(-1);
        connect(m_rotation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        m_rotation->start();
    }
    update();
}

QSize ZLiteButton::sizeHint() const
{
    // The style may set the font while polishing, so this comes before the text is measured.
    ensurePolished();
    const int text = textWidth(fontMetrics(), this->text());
    if (text == 0)
        return iconSize().grownBy(contentsMargins());

    QSize content(text + 2 * themeLength(QStringLiteral("text-padding")), fontMetrics().height());
    if (!icon().isNull())
        content = QSize(content.width() + m_spacing + iconSize().width(), qMax(content.height(), iconSize().height()));
    // The 0 leaves the width alone, and only the height is raised to the table's value. At a scale
    // of 1 with margins of 4, a content of 76 by 16 grows to 84 by 24, then to 84 by 28 where the
    // table gives 28.
    return content.grownBy(contentsMargins()).expandedTo({0, scaled(TextButtonHeights[m_sizeType])});
}

QSize ZLiteButton::minimumSizeHint() const
{
    return sizeHint();
}

void ZLiteButton::initStyleOption(ZStyleOptionLiteButton *option) const
{
    option->initFrom(this);
    option->state.setFlag(QStyle::State_Sunken, isDown() || m_clickingStyle);
    option->state.setFlag(QStyle::State_On, isChecked());
    if (ZxGestureSink::ignoreHoverState(this))
        option->state.setFlag(QStyle::State_MouseOver, false);
    // Only while the pointer is over it: the toolkit misses the pointer's leaving when a pop-up that held it closes at
    // a click beside the button under some window managers, and the button, repainted as its pop-up closes, would keep
    // the look until the pointer came back.
    if ((option->state & QStyle::State_MouseOver) && !rect().contains(mapFromGlobal(QCursor::pos())))
        option->state.setFlag(QStyle::State_MouseOver, false);
    option->text = text();
    option->icon = icon();
    option->iconSize = iconSize();
    option->themeClass = getThemeClassName();
    option->font = font();
    option->margins = contentsMargins();
    option->spacing = m_spacing;
    option->roundFlags = m_roundFlags;
}

void ZLiteButton::paintEvent(QPaintEvent *)
{
    ZStyleOptionLiteButton option;
    initStyleOption(&option);
    QPainter painter(this);
    draw(&painter, option);
}

void ZLiteButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    // The next frame paints the button as it is now, so its picture can be drawn meanwhile.
    if (isEnabled() && !isDown() && !size().isEmpty())
        ZDrawHelper::prepareIcon(icon(), iconSize() * devicePixelRatioF());
}

void ZLiteButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier, so that one is let through. Enter with Ctrl,
    // Shift or Alt goes to the base class.
    if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // At once, as a dialog's own buttons do: what the click closes is gone before the next key or click, which an
    // animated click would have held up for its length.
    if (!event->isAutoRepeat())
        click();
    // An auto-repeated Enter is accepted too, though it clicks nothing, so holding the key does
    // not pass it on to the parent.
    event->accept();
}

void ZLiteButton::draw(QPainter *painter, const ZStyleOptionLiteButton &option) const
{
    drawThemedPlate(painter, option.rect, option.state, option.roundFlags, plateRadius(option.rect));
    drawFocusBorder(painter, option);

    // The margins are a wish: a button that has been made smaller still shows its whole icon.
    const QRect area = option.rect.marginsRemoved(option.margins);
    const int text = textWidth(QFontMetrics(option.font), option.text);
    const int icon = option.icon.isNull() ? 0 : option.iconSize.width();
    const int gap = text > 0 && icon > 0 ? option.spacing : 0;
    // Never narrower than the icon, and otherwise no wider than the area. With icon 16, gap 4 and
    // text 60, an area of 50 gives 50, which leaves 30 for the text, to be elided. An area of 10
    // gives 16, and the icon then sticks out by 3 on each side.
    const int width = qBound(icon, icon + gap + text, qMax(icon, area.width()));
    const QRect content(area.left() + (area.width() - width) / 2, area.top(), width, area.height());

    // Two conditions compared for equality: a right-to-left layout swaps the sides, so IconLeft
    // then puts the icon on the right.
    const bool iconFirst = (m_iconPosition == IconLeft) == (option.direction == Qt::LeftToRight);
    if (icon > 0) {
        const QPoint corner(iconFirst ? content.left() : content.right() + 1 - icon,
                            content.top() + (content.height() - option.iconSize.height()) / 2);
        drawIcon(painter, QRect(corner, option.iconSize), option);
    }
    if (text > 0)
        drawText(painter, content.adjusted(iconFirst ? icon + gap : 0, 0, iconFirst ? 0 : -icon - gap, 0), option);
}

void ZLiteButton::drawIcon(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const
{
    painter->save();
    if (m_rotation) {
        // Taken in floating point: a 16-pixel icon at 0 turns about 8, whereas QRect::center would
        // give 7 and the icon would wobble.
        const QPointF centre = QRectF(rect).center();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(centre);
        painter->rotate(m_rotation->currentValue().toReal());
        painter->translate(-centre);
    }
    ZDrawHelper::paintIconFrame(painter, option.icon, rect, iconMode(option.state),
                                option.state & QStyle::State_On ? QIcon::On : QIcon::Off);
    painter->restore();
}

void ZLiteButton::drawText(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const
{
    const QFontMetrics metrics(option.font);
    // Measured as in sizeHint, so the text is elided only where the layout gave less room than it
    // needs.
    const bool fits = textWidth(metrics, option.text) <= rect.width();
    painter->save();
    painter->setFont(option.font);
    painter->setPen(themeColor(ZDrawHelper::Prop_Text, stateSuffix(option.state)));
    painter->drawText(rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip,
                      fits ? option.text
                           : metrics.elidedText(option.text, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic));
    painter->restore();
}

int ZLiteButton::plateRadius(const QRect &rect) const
{
    // A capsule of 80 by 28 gets a radius of 14, and a square one becomes a circle.
    return m_capsule ? qMin(rect.width(), rect.height()) / 2 : ThemeRadius;
}

void ZLiteButton::drawFocusBorder(QPainter *painter, const ZStyleOptionLiteButton &option) const
{
    if (m_focusBorderEnabled)
        drawThemedFocusRing(painter, option.rect, option.state, option.roundFlags, plateRadius(option.rect));
}
