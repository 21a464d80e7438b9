/*
 * Draws an arc that turns on a faint circle, driven by a timer that runs only while the ring is
 * visible and has an animation. Each tick advances the angle and the stretch frame, from which
 * paintEvent() works out where the arc starts and how long it is. The group sets such a ring and a
 * label in one box layout and passes style and palette changes on as its own signal.
 */
#include "zliteprogressring.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int FrameMs = 16;
// A full turn takes 60 frames, about 960 ms.
constexpr int DegreesPerFrame = 6;
constexpr int StretchFrames = 90;

} // namespace

ZLiteProgressRing::ZLiteProgressRing(QWidget *parent)
    : QWidget(parent)
{
    m_timer.setInterval(FrameMs);
    connect(&m_timer, &QTimer::timeout, this, &ZLiteProgressRing::step);
}

void ZLiteProgressRing::setRadius(int radius)
{
    m_radius = radius;
    updateGeometry();
    update();
}

void ZLiteProgressRing::setBorderWidth(int width)
{
    m_borderWidth = width;
    update();
}

void ZLiteProgressRing::setWaitingAnimation(int animation)
{
    // On a hidden ring only the choice is stored, and showEvent() starts the timer later.
    m_animation = animation;
    if (m_animation == NoAnimation)
        m_timer.stop();
    else if (isVisible())
        m_timer.start();
}

void ZLiteProgressRing::setWaitingTailStyle(bool on)
{
    m_tail = on;
    update();
}

QSize ZLiteProgressRing::sizeHint() const
{
    return {2 * m_radius, 2 * m_radius};
}

void ZLiteProgressRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_animation != NoAnimation)
        m_timer.start();
}

void ZLiteProgressRing::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void ZLiteProgressRing::step()
{
    m_angle = (m_angle + DegreesPerFrame) % 360;
    m_frame = (m_frame + 1) % (2 * StretchFrames);
    update();
}

void ZLiteProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen draws half its width on each side of the ellipse, so this inset keeps the stroke
    // inside the widget.
    const qreal inset = m_borderWidth / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor colour = palette().color(QPalette::Highlight);

    QColor track = colour;
    track.setAlphaF(0.15);
    painter.setPen(QPen(track, m_borderWidth));
    painter.drawEllipse(ring);

    int span = 90;
    if (m_animation == SpinAndStretch) {
        // The phase climbs to 90 and comes back: frame 45 gives a span of 180 degrees, frame 90
        // gives 300 and frame 135 gives 180 again.
        const int phase = m_frame < StretchFrames ? m_frame : 2 * StretchFrames - m_frame;
        span = 60 + 240 * phase / StretchFrames;
    }
    if (m_tail) {
        QConicalGradient gradient(ring.center(), -m_angle);
        QColor faded = colour;
        faded.setAlpha(0);
        // The tail fades out behind the head, which leads the turn.
        gradient.setColorAt(0.0, faded);
        gradient.setColorAt(qMin(1.0, span / 360.0), colour);
        painter.setPen(QPen(QBrush(gradient), m_borderWidth, Qt::SolidLine, Qt::RoundCap));
    } else {
        painter.setPen(QPen(colour, m_borderWidth, Qt::SolidLine, Qt::RoundCap));
    }
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise, so the negated angle turns
    // the ring clockwise.
    painter.drawArc(ring, -m_angle * 16, span * 16);
}

ZLiteProgressRingGroup::ZLiteProgressRingGroup(int direction, QWidget *parent)
    : ZLiteWidget(parent)
    , m_ring(new ZLiteProgressRing(this))
    , m_label(new ZLiteLabel(this))
{
    // Any direction other than TextBelow puts the text beside the ring.
    auto *layout = new QBoxLayout(direction == TextBelow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ring, 0, Qt::AlignCenter);
    layout->addWidget(m_label, 0, Qt::AlignCenter);
}

QWidget *ZLiteProgressRingGroup::subControl(int which) const
{
    switch (which) {
    case Ring:
        return m_ring;
    case Label:
        return m_label;
    default:
        // An unknown id gives null, which a caller has to expect.
        return nullptr;
    }
}

void ZLiteProgressRingGroup::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}

void ZLiteProgressRingGroup::setText(const QString &text)
{
    m_label->setText(text);
}

QString ZLiteProgressRingGroup::text() const
{
    return m_label->text();
}

void ZLiteProgressRingGroup::changeEvent(QEvent *event)
{
    ZLiteWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        emit themeClassChanged();
}
