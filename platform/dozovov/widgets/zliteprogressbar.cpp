/*
 * Paints progress as a rounded track with a filled part on it and the text beside it. The room
 * that textWidth() sets aside is added in the size hints and taken off the track in paintEvent(),
 * so the two have to use the same gap and width. Colours come from the theme and fall back to the
 * palette where it has none, and a right-to-left layout mirrors the track, the fill and the text.
 */
#include "zliteprogressbar.h"

#include "dozovov/theme/zlitestyle.h"

#include <QPainter>

namespace {
constexpr int DefaultThickness = 6;
constexpr int TextGap = 8;
constexpr int MinimumTrackWidth = 40;
} // namespace

ZLiteProgressBar::ZLiteProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , ZLiteThemeSupports(this)
    , m_thickness(ZLiteStyle::scaled(DefaultThickness))
{
    setRange(0, 100);
    setValue(0);
}

void ZLiteProgressBar::setThickness(int thickness)
{
    m_thickness = qMax(1, thickness);
    updateGeometry();
    update();
}

int ZLiteProgressBar::textWidth() const
{
    if (!isTextVisible())
        return 0;
    // Wide enough for "100%", so that the track keeps its length while the value grows.
    const QFontMetrics metrics(font());
    return qMax(metrics.horizontalAdvance(QStringLiteral("100%")), metrics.horizontalAdvance(text()));
}

QSize ZLiteProgressBar::sizeHint() const
{
    const int textPart = isTextVisible() ? ZLiteStyle::scaled(TextGap) + textWidth() : 0;
    // The text can be taller than the track, so the larger of the two sets the height.
    const int height = qMax(m_thickness, isTextVisible() ? fontMetrics().height() : 0);
    return {ZLiteStyle::scaled(MinimumTrackWidth) * 4 + textPart, height};
}

QSize ZLiteProgressBar::minimumSizeHint() const
{
    const int textPart = isTextVisible() ? ZLiteStyle::scaled(TextGap) + textWidth() : 0;
    return {ZLiteStyle::scaled(MinimumTrackWidth) + textPart, sizeHint().height()};
}

void ZLiteProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int textPart = isTextVisible() ? ZLiteStyle::scaled(TextGap) + textWidth() : 0;
    // A bar 200 wide with a text part of 48 leaves a track of 152. One narrower than its text gets
    // a track of width 0, not a negative one.
    QRect track(0, (height() - m_thickness) / 2, qMax(0, width() - textPart), m_thickness);
    if (rightToLeft)
        track.moveRight(width() - 1);

    const qreal radius = m_thickness / 2.0;
    QColor background = themeColor(QStringLiteral("background"));
    QColor content = themeColor(QStringLiteral("content"));
    if (!background.isValid())
        background = palette().color(QPalette::Midlight);
    if (!content.isValid())
        content = palette().color(QPalette::Highlight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(track, radius, radius);

    const qint64 span = qint64(maximum()) - minimum();
    // A value of 30 in a range of 0 to 120 gives 0.25. An empty range gives 0, and so does a reset
    // bar, whose value lies below its minimum; then only the track is drawn.
    const qreal ratio = span > 0 ? qBound<qreal>(0, qreal(value() - minimum()) / span, 1) : 0;
    if (ratio > 0) {
        QRectF done(track);
        done.setWidth(track.width() * ratio);
        if (rightToLeft)
            done.moveRight(track.right() + 1);
        painter.setBrush(content);
        painter.drawRoundedRect(done, radius, radius);
    }

    if (isTextVisible()) {
        QColor textColor = themeColor(QStringLiteral("text"));
        if (!textColor.isValid())
            textColor = palette().color(QPalette::WindowText);
        painter.setPen(textColor);
        const QRect textRect =
            rightToLeft ? QRect(0, 0, textWidth(), height()) : QRect(width() - textWidth(), 0, textWidth(), height());
        painter.drawText(textRect, Qt::AlignVCenter | (rightToLeft ? Qt::AlignLeft : Qt::AlignRight), text());
    }
}
