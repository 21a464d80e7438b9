#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class ZDrovCrossTerminalPanelProxy;

/// Gives the tab bars' entry buttons their widget from the work-area module: at once when the module is loaded,
/// otherwise when it is, at the latest after a short delay that keeps the module out of the start.
class ProxyWidgetController : public QObject
{
    Q_OBJECT

public:
    explicit ProxyWidgetController(ZDrovCrossTerminalPanelProxy *proxy);

    void attachOrDelay(QObject *mainWindow, QWidget *button);
    void attachCrossWidget(QWidget *button);
    void attachDelayedWidgets();

    QTimer *delayLoadTimer() { return &m_delayLoadTimer; }

protected slots:
    void onDelayLoadTimeUp();

private:
    QPointer<ZDrovCrossTerminalPanelProxy> m_proxy;
    QTimer m_delayLoadTimer;
    // One waiting button per main window, keyed by the window's address (0 without one).
    QMap<qint64, QPointer<QWidget>> m_pendingWidgets;
    bool m_attached = false;
};
