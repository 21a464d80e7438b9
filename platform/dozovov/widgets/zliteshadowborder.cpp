/*
 * Keeps a separate translucent window around a host window and paints the host's shadow in it. An
 * event filter on the host queues followHost() when the host is shown, moved, resized or changes
 * state; that decides whether a shadow is wanted, fits this window to the host and shows or hides
 * it. paintEvent() takes the same thickness off again to find the host's place, and cuts it out.
 */
#include "zliteshadowborder.h"

#include "metrics_p.h"
#include "windowshape.h"

#include "dozovov/window/zlitenoticewindow.h"

#include <QEvent>
#include <QPainter>

using namespace zlite;

namespace {

struct StandardShadow
{
    int thickness;
    int fall;
};

// setFundamentalStyle() uses its type as the index, so the order here has to follow the enum's
// values.
constexpr StandardShadow StandardShadows[] = {{0, 0}, {8, 1}, {16, 3}, {28, 6}};

} // namespace

ZLiteShadowBorder::ZLiteShadowBorder(QWidget *parent, QWidget *host, bool outlined, int thickness,
                                     const QString &themeClass)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowTransparentForInput
                          | Qt::WindowDoesNotAcceptFocus)
    , ZLiteThemeSupports(this)
    , m_host(host)
    , m_thickness(thickness)
    , m_outlined(outlined)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Keeps this window from counting when Qt decides whether the last window has been closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    ZLiteNoticeWindow::keep(this, [this]() -> QWidget * { return m_host.data(); });
    applyThemeClass(themeClass);
    if (host) {
        host->installEventFilter(this);
        connect(host, &QObject::destroyed, this, &QWidget::hide);
    }
}

void ZLiteShadowBorder::setFundamentalStyle(DropShadowType type)
{
    m_thickness = scaled(StandardShadows[type].thickness);
    m_fall = scaled(StandardShadows[type].fall);
    resetGeometry();
}

void ZLiteShadowBorder::setFundamentalShadowColor(const QColor &color)
{
    m_color = color;
    update();
}

void ZLiteShadowBorder::setRadius(int radius)
{
    m_radius = radius;
    update();
}

void ZLiteShadowBorder::setNeedShadowGrabToHostCorner(bool on)
{
    m_grabCorners = on;
    update();
}

void ZLiteShadowBorder::setBiasFlag(bool bias)
{
    m_bias = bias;
}

void ZLiteShadowBorder::resetGeometry(bool restack, bool force)
{
    const QRect rect = m_host ? rectFromHost(m_host->geometry()) : QRect();
    if (rect.isValid() && (force || rect != geometry()))
        setGeometry(rect);
    if (restack && isVisible())
        raise();
}

QRect ZLiteShadowBorder::rectFromHost(const QRect &hostRect)
{
    // With a thickness of 16, a host at (100, 100) of 400 by 300 gives a window at (84, 84) of 432
    // by 332.
    return hostRect.marginsAdded(QMargins() + m_thickness);
}

void ZLiteShadowBorder::processOnHostFirstShown()
{
    // Changing a window flag hides a visible window, so this is done before the queued
    // followHost() shows it.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_host->windowFlags() & Qt::WindowStaysOnTopHint);
}

bool ZLiteShadowBorder::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (!std::exchange(m_hostWasShown, true))
            processOnHostFirstShown();
        Q_FALLTHROUGH();
    case QEvent::Resize:
        if (m_radius > 0)
            maskCornersIfOpaque(m_host, m_radius);
        Q_FALLTHROUGH();
    case QEvent::Move:
    case QEvent::WindowStateChange:
        // Queued, so that the host's window is on the screen before the one that belongs to it.
        QMetaObject::invokeMethod(this, &ZLiteShadowBorder::followHost, Qt::QueuedConnection);
        break;
    case QEvent::Hide:
        // Not queued: a followHost() that is still waiting will find the host invisible and leave
        // this window hidden.
        hide();
        break;
    default:
        break;
    }
    return false;
}

void ZLiteShadowBorder::followHost()
{
    // A maximised, full-screen or minimised host gets no shadow. The active bit is masked out
    // because it does not affect that.
    const bool wanted = m_host && m_host->isVisible() && m_thickness > 0
                        && (m_host->windowState() & ~Qt::WindowActive) == Qt::WindowNoState
                        && ZLiteStyle::supportsTranslucentWindows();
    if (wanted)
        resetGeometry();
    setVisible(wanted);
}

void ZLiteShadowBorder::paintEvent(QPaintEvent *)
{
    ZDrawHelper::ZDrawShadowArgs args;
    args.rect = rect();
    args.margin = m_thickness;
    args.radius = m_radius;
    // With a thickness of 16 and a fall of 3 the blur is 13, so blur and offset together just fill
    // the margin.
    args.blur = m_thickness - m_fall;
    args.offsetY = m_fall;
    args.color = m_color.isValid() ? m_color : themeColor(ZDrawHelper::Prop_Shadow);

    const QRect hostRect = rect().marginsRemoved(QMargins() + m_thickness);
    QPainter painter(this);
    ZDrawHelper::drawShadowBorder(&painter, args);
    if (m_outlined) {
        ZDrawHelper::drawBackGroundPlus(&painter, hostRect.marginsAdded(QMargins() + hairline()), QBrush(),
                                        themeColor(ZDrawHelper::Prop_Border), m_radius);
    }

    // This window lies above the host, which has to show through.
    const QRect hole = hostRect.marginsRemoved(QMargins() + (m_bias ? 1 : 0));
    const bool roundHole = m_grabCorners || (m_host && m_host->testAttribute(Qt::WA_TranslucentBackground));
    painter.setRenderHint(QPainter::Antialiasing);
    // This mode erases what is already painted, so it has to come last. Only the brush's opacity
    // counts, not its black.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(ZDrawHelper::getBoundPath(hole, roundHole ? m_radius : 0, ZDrawHelper::RoundAll), Qt::black);
}
