#pragma once

#include "windowid.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

struct xcb_key_press_event_t;

class QWidget;
class QWindow;

namespace os {

/// Shows a top-level widget of this process inside a window of another, and takes the keyboard when it is clicked.
/// Whenever the widget gets the keyboard, keys typed into the host just before, which a busy host may not have passed
/// on yet, still come before those typed into the widget from then on.
class EmbeddedWindow : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    /// Belongs to the widget.
    explicit EmbeddedWindow(QWidget *widget);
    ~EmbeddedWindow() override;

    /// Moves the widget into the host, fits it and shows it. False when the host is gone.
    bool attach(WindowId host);
    /// Leaves the widget hidden outside any host.
    void detach();
    WindowId host() const;

    /// Gives the widget the size of its host.
    void fit();
    /// Takes the keyboard if the host's top-level window has it and no modal dialog of the host's holds that window: an
    /// inactive host is not disturbed. True also when the widget has it already.
    bool takeFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    void releaseHost();
    /// Whether a modal dialog of the host's program holds the host's top-level window.
    bool isHeldByDialog() const;
    void awaitKeysBefore();
    void takeKeysTypedMeanwhile();

    /// Keys typed into the widget since it took the keyboard, while those typed before may still be on their way.
    std::vector<xcb_key_press_event_t> m_keysMeanwhile;
    bool m_awaitingKeysBefore = false;
    /// A click into the widget is taking the keyboard to it.
    bool m_pressTakesKeyboard = false;
    /// Each time the widget gets the keyboard it asks the proxy, by a number of its own, and the keys wait for the
    /// answer to the last question; none once the answer has come or the limit is over.
    quint32 m_lastRequest = 0;
    quint32 m_answerAwaited = 0;
    int m_awaitLimit = 0;

    QWidget *m_widget;
    QPointer<QWindow> m_window;
    std::unique_ptr<QWindow> m_host;
};

} // namespace os
