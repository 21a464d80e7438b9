/*
 * Draws and measures plain text with its own line layout, and hands other text to QLabel.
 * showsPlainText() makes that choice for the size hints and for painting alike, so both must keep
 * using it. Measuring and painting share layOut(), which keeps the reserved size in step with the
 * drawn lines. Colour, state and font come from virtual methods that subclasses override; a change
 * in what currentFont() returns also changes the measured size.
 */
#include "zlitelabel.h"

#include "metrics_p.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace {
constexpr int PreferredWrapWidth = 420;
}

ZLiteLabel::ZLiteLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
    , ZLiteThemeSupports(this)
    , m_textPropName(ZDrawHelper::Prop_Text)
{
}

ZLiteLabel::ZLiteLabel(const QString &text, QWidget *parent)
    : ZLiteLabel(parent)
{
    setText(text);
}

void ZLiteLabel::setCustomTextPropName(const QString &name)
{
    m_textPropName = name;
    update();
}

void ZLiteLabel::setPalette(const QPalette &palette)
{
    // From here on a WindowText colour in the palette counts as the caller's and wins over the
    // theme. The method hides a non-virtual one, so a call through a QWidget pointer does not
    // reset the flag.
    m_paletteFromTheme = false;
    QLabel::setPalette(palette);
}

void ZLiteLabel::setFixedLineHeight(int height)
{
    m_lineHeight = height;
    updateGeometry();
    update();
}

void ZLiteLabel::setLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    updateGeometry();
    update();
}

void ZLiteLabel::setWrapAnywhere(bool on)
{
    m_wrapAnywhere = on;
    // Turning this on also turns word wrap on; turning it off leaves word wrap as it is.
    setWordWrap(on || wordWrap());
}

void ZLiteLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    updateGeometry();
    update();
}

QSize ZLiteLabel::sizeHint() const
{
    if (!showsPlainText())
        return QLabel::sizeHint();
    // Wrapped text is measured at 420 scaled pixels, held within the label's own limits: a maximum
    // width of 300 gives 300. Without wrapping, the width limits nothing and the hint is the
    // text's natural width.
    return sizeForWidth(qBound(minimumWidth(), zlite::scaled(PreferredWrapWidth), maximumWidth()));
}

QSize ZLiteLabel::minimumSizeHint() const
{
    if (!showsPlainText())
        return QLabel::minimumSizeHint();
    // Text that neither wraps nor elides cannot shrink, so its minimum is its full size.
    if (!wordWrap() && m_elideMode == Qt::ElideNone)
        return sizeHint();
    const bool hasFixedWidth = minimumWidth() == maximumWidth();
    // The label may shrink to its widest character. Its height is taken at a huge width, where
    // only explicit line breaks count, unless a fixed width tells how the text will really wrap.
    return {fontMetrics().maxWidth(), sizeForWidth(hasFixedWidth ? minimumWidth() : QWIDGETSIZE_MAX / 2).height()};
}

int ZLiteLabel::heightForWidth(int width) const
{
    if (!showsPlainText())
        return QLabel::heightForWidth(width);
    return sizeForWidth(qBound(minimumWidth(), width, maximumWidth())).height();
}

void ZLiteLabel::paintEvent(QPaintEvent *event)
{
    const QColor color = currentTextColor(stateSuffix(textState()), palette().color(foregroundRole()));
    if (!showsPlainText()) {
        // QLabel takes its colour from the palette, so the theme's colour is put there. The
        // comparison keeps painting from setting the palette, and so asking for another paint,
        // each time.
        if (!text().isEmpty() && !hasOwnTextColor() && palette().color(QPalette::WindowText) != color) {
            QPalette themed = palette();
            themed.setColor(QPalette::WindowText, color);
            // The flag tells hasOwnTextColor() that this colour is not the caller's, so a later
            // theme colour can replace it. The base method is called because the label's own
            // setPalette() would clear the flag.
            m_paletteFromTheme = true;
            QLabel::setPalette(themed);
        }
        QLabel::paintEvent(event);
        // The toolkit marks the link that the keys reach in no way that shows: the label rings itself, as a button
        // does.
        if (hasFocus() && (textInteractionFlags() & Qt::LinksAccessibleByKeyboard)) {
            QPainter painter(this);
            QStyleOptionFocusRect ring;
            ring.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
        }
        return;
    }

    const QRect area = contentsRect().marginsRemoved(QMargins() + margin());
    const QFont font = currentFont();
    const bool elides = !wordWrap() && m_elideMode != Qt::ElideNone;
    QTextLayout layout(elides ? QFontMetrics(font).elidedText(text(), m_elideMode, area.width()) : text(), font);
    const QSize size = layOut(layout, area.width());
    // Only the top is taken from here; layOut() already aligns each line horizontally across the
    // full width.
    const int top = QStyle::alignedRect(layoutDirection(), alignment(), size, area).top();

    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(color);
    layout.draw(&painter, QPoint(area.left(), top));
}

void ZLiteLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // Tab comes to the first link at once, and Enter follows it: the toolkit stops on the label with none chosen, a
    // stop that Enter does nothing at.
    const bool tab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tab && (textInteractionFlags() & Qt::LinksAccessibleByKeyboard) && !hasSelectedText())
        QLabel::focusNextPrevChild(event->reason() == Qt::TabFocusReason);
}

QColor ZLiteLabel::currentTextColor(const QString &state, const QColor &defaultColor) const
{
    // A colour of the caller's skips the theme lookup, and the default also serves when the theme
    // has no valid colour.
    const QColor themed = hasOwnTextColor() ? QColor() : themeColor(m_textPropName, state);
    return themed.isValid() ? themed : defaultColor;
}

QStyle::State ZLiteLabel::textState() const
{
    return isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
}

QFont ZLiteLabel::currentFont() const
{
    return font();
}

// Links, selection and mnemonics are left to the toolkit.
bool ZLiteLabel::showsPlainText() const
{
    // Where this returns false, line height, line spacing and eliding have no effect. An automatic
    // format counts as plain only if the text does not look like rich text.
    if (text().isEmpty() || buddy() || (textInteractionFlags() & Qt::TextSelectableByMouse))
        return false;
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

bool ZLiteLabel::hasOwnTextColor() const
{
    return !m_paletteFromTheme && palette().isBrushSet(QPalette::Active, QPalette::WindowText);
}

QSize ZLiteLabel::layOut(QTextLayout &layout, int width) const
{
    QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(!wordWrap()      ? QTextOption::NoWrap
                       : m_wrapAnywhere ? QTextOption::WrapAnywhere
                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
    // QTextLayout breaks at a line separator but not at a newline character.
    layout.setText(layout.text().replace(QLatin1Char('\n'), QChar::LineSeparator));
    layout.setTextOption(option);

    const int fontHeight = QFontMetrics(layout.font()).height();
    const int lineHeight = m_lineHeight > 0 ? m_lineHeight : fontHeight;
    QSize size(0, 0);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // With a line height of 22, a spacing of 4 and a font height of 16, the third line starts
        // at 2 * 26 = 52, its text sits 3 lower, and the total height is 74. No spacing follows
        // the last line.
        const int top = line.lineNumber() * (lineHeight + m_lineSpacing);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top + (lineHeight - fontHeight) / 2));
        size = QSize(qMax(size.width(), qCeil(line.naturalTextWidth())), top + lineHeight);
    }
    layout.endLayout();
    return size;
}

QSize ZLiteLabel::sizeForWidth(int width) const
{
    ensurePolished();
    // The margins are taken off for the layout and added back to the result: at a width of 100
    // with 5 on each side, the text gets 90.
    const QMargins margins = contentsMargins() + margin();
    QTextLayout layout(text(), currentFont());
    return layOut(layout, width - margins.left() - margins.right()).grownBy(margins);
}
