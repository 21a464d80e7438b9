#pragma once

#include "windowid.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace os {

/// Holds the keyboard on behalf of a top-level window that embeds other processes' windows. While the top-level window
/// itself has the input focus, X gives the keys to whichever embedded window the pointer is over.
class FocusProxy : public QObject, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit FocusProxy(WindowId topLevel, QObject *parent = nullptr);
    ~FocusProxy() override;

    /// Takes the keyboard back from an embedded window. It is never taken from another top-level window.
    void takeFocus();
    bool hasFocus() const;

signals:
    /// The top-level window was given the keyboard: by the window manager, or because its holder was hidden.
    void focusReceived();

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;
    void takeFocusFromOwnWindow();

    WindowId m_topLevel;
    WindowId m_proxy = 0;
};

} // namespace os
