#include "embeddedwindow.h"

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
    return m_host && isSameOrInside(focusWindow(), topLevelWindow(host())) && setFocusWindow(m_widget->winId());
}

bool EmbeddedWindow::eventFilter(QObject *, QEvent *event)
{
    // The toolkit leaves the focus of an embedded window to its host, which sees nothing of the click.
    if (m_host && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin))
        setFocusWindow(m_widget->winId());
    return false;
}

} // namespace os
