#include "proxywidgetcontroller.h"

#include "dozovov/theme/zlitestyle.h"
#include "zdrovcrossterminalpanelproxy.h"

#include <QHBoxLayout>
#include <QWidget>

namespace {
// Long enough to keep the work-area module out of the start.
constexpr int DelayLoadMs = 2000;
// The kind of widget that an entry button holds, as the soft-bus centre counts them.
constexpr int EntryWidgetType = 1;
} // namespace

ProxyWidgetController::ProxyWidgetController(ZDrovCrossTerminalPanelProxy *proxy)
    : QObject(proxy)
    , m_proxy(proxy)
{
    connect(&m_delayLoadTimer, &QTimer::timeout, this, &ProxyWidgetController::onDelayLoadTimeUp);
    m_delayLoadTimer.setSingleShot(true);
    m_delayLoadTimer.start(DelayLoadMs);
}

void ProxyWidgetController::attachOrDelay(QObject *mainWindow, QWidget *button)
{
    if (!button)
        return;
    if (m_proxy && m_proxy->isInited()) {
        attachCrossWidget(button);
        return;
    }
    m_pendingWidgets.insert(qint64(reinterpret_cast<quintptr>(mainWindow)), button);
}

void ProxyWidgetController::attachCrossWidget(QWidget *button)
{
    if (!button || !m_proxy)
        return;
    QWidget *widget = m_proxy->getAttachWidget(button, EntryWidgetType);
    if (!widget)
        return;
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(QMargins()));
    layout->addWidget(widget, 0);
}

void ProxyWidgetController::attachDelayedWidgets()
{
    // Until the module is loaded there is nothing to attach; the buttons wait for an initialisation that succeeds.
    if (m_attached || !m_proxy || !m_proxy->isInited())
        return;
    m_attached = true;
    for (const QPointer<QWidget> &button : qAsConst(m_pendingWidgets))
        attachCrossWidget(button);
}

void ProxyWidgetController::onDelayLoadTimeUp()
{
    if (!m_proxy || m_proxy->isInited())
        return;
    m_proxy->init();
    attachDelayedWidgets();
}
