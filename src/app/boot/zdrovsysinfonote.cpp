#include "zdrovsysinfonote.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/zdrovmainwindow.h"

#include <QScreen>
#include <QToolTip>

namespace {

constexpr int TipPadding = 10;

QPoint globalTopRight(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().topRight());
}

QPoint positionBelow(const QWidget *widget, const QString &text)
{
    const QPoint left = widget->mapToGlobal(widget->rect().bottomLeft());
    const int width = QFontMetrics(QToolTip::font()).horizontalAdvance(text) + ZLiteStyle::scaled(TipPadding);
    const QScreen *screen = QGuiApplication::screenAt(left);
    const bool fits = !screen || left.x() + width <= screen->geometry().right();
    return fits ? left : widget->mapToGlobal(widget->rect().bottomRight());
}

} // namespace

void ZDrovSysInfoNote::clearAnchor()
{
    setAnchor(nullptr);
}

void ZDrovSysInfoNote::setAnchor(QWidget *widget)
{
    m_widget = widget;
    m_offset.reset();
    setHost(ZDrovApplication::findRelativeDrovMainWindow(widget));
}

void ZDrovSysInfoNote::setAnchor(const QPoint &globalPos)
{
    m_widget.clear();
    if (const QWidget *active = QApplication::activeWindow())
        setHost(ZDrovApplication::findRelativeDrovMainWindow(active));
    else
        setHost(drovApp ? drovApp->currentDrovMainWindow() : nullptr);
    m_offset = m_host ? globalPos - globalTopRight(m_host) : globalPos;
}

void ZDrovSysInfoNote::setHost(QWidget *host)
{
    if (m_host)
        m_host->removeEventFilter(this);
    m_host = host;
    if (m_host)
        m_host->installEventFilter(this);
}

void ZDrovSysInfoNote::showActionTip(const QString &text, bool followsHost)
{
    // The widget may have been moved to another window meanwhile.
    if (m_widget)
        setHost(ZDrovApplication::findRelativeDrovMainWindow(m_widget));
    if (text.isEmpty() || !m_host || !m_host->isVisible() || m_host->isMinimized() || !(m_widget || m_offset))
        return;
    m_followingText = followsHost ? text : QString();
    QToolTip::showText(m_widget ? positionBelow(m_widget, text) : globalTopRight(m_host) + *m_offset, text);
}

bool ZDrovSysInfoNote::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide)
        informTipHostTransform();
    return false;
}

void ZDrovSysInfoNote::informTipHostTransform()
{
    if (m_followingText.isEmpty() || !QToolTip::isVisible() || QToolTip::text() != m_followingText)
        return;
    m_followingText.clear();
    QToolTip::hideText();
}
