#include "embeddedwindow.h"

#include "connection_p.h"
#include "windows.h"

#include <QWidget>
#include <QWindow>

#include <cmath>

namespace os {

EmbeddedWindow::EmbeddedWindow(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
{
    widget->setWindowFlag(Qt::FramelessWindowHint);
}

EmbeddedWindow::~EmbeddedWindow()
{
    releaseHost();
}

bool EmbeddedWindow::attach(WindowId host)
{
    if (!isWindow(host))
        return false;
    // A new host can have the id of one that has died.
    if (host != this->host() || host != parentWindow(m_widget->internalWinId())) {
        m_widget->hide();
        m_widget->winId();
        m_window = m_widget->windowHandle();
        m_window->installEventFilter(this);
        std::unique_ptr<QWindow> newHost(QWindow::fromWinId(host));
        m_window->setParent(newHost.get());
        m_host = std::move(newHost);
    }
    fit();
    m_widget->show();
    return true;
}

void EmbeddedWindow::detach()
{
    m_widget->hide();
    releaseHost();
}

void EmbeddedWindow::releaseHost()
{
    // The host's stand-in would delete the widget's window as its child.
    if (m_host && m_window)
        m_window->setParent(nullptr);
    m_host.reset();
}

WindowId EmbeddedWindow::host() const
{
    return m_host ? m_host->winId() : 0;
}

void EmbeddedWindow::fit()
{
    const QSize size = windowGeometry(host()).size();
    if (size.isEmpty())
        return;
    const qreal ratio = m_widget->devicePixelRatioF();
    m_widget->setGeometry(0, 0, std::ceil(size.width() / ratio), std::ceil(size.height() / ratio));
}

bool EmbeddedWindow::takeFocus()
{
    if (!m_host)
        return false;
    const WindowId own = m_widget->winId();
    const x11::ServerGrab grab;
    const WindowId holder = focusWindow();
    // Setting the focus where it is already changes only the time of the last change, to now. The server refuses
    // requests stamped earlier, and the window manager stamps its own with the time of the event behind them: a
    // window that it has just activated would not get the keyboard.
    if (isSameOrInside(holder, own))
        return true;
    return isSameOrInside(holder, topLevelWindow(host())) && setFocusWindow(own);
}

bool EmbeddedWindow::eventFilter(QObject *, QEvent *event)
{
    // The toolkit leaves the focus of an embedded window to its host, which sees nothing of the click.
    if (m_host && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin))
        setFocusWindow(m_widget->winId());
    return false;
}

} // namespace os
