#pragma once

#include "zcommonevent.h"

#include <QPoint>
#include <QPointer>
#include <QWindow>

// The events that ZCoreApplication raises beyond the toolkit's own.

/// Asks the widget under a left press what it stands for. A press on the caption does not reach the widget: it drags
/// the window, and the window gets a QEvent::NonClientAreaMouseButtonPress.
class ZNcHitTestEvent : public ZCommonEvent
{
public:
    static constexpr auto EventType = Type(32868);
    enum Result { Client = 1, Caption = 2 };

    explicit ZNcHitTestEvent(QPoint position)
        : ZCommonEvent(EventType)
        , pos(position)
    {
    }

    int result = Client;
    /// In the receiver's coordinates.
    QPoint pos;
};

/// Sent to the application when its first modal window appears and when its last one has gone, strictly in pairs.
class QModalEvent : public ZCommonEvent
{
public:
    static constexpr auto Begin = Type(250);
    static constexpr auto End = Type(251);

    QModalEvent(Type type, QWindow *window)
        : ZCommonEvent(type)
        , m_window(window)
    {
    }

    /// The window that began the modal state; null when it has been destroyed.
    QWindow *widgetWindow() const { return m_window; }

private:
    QPointer<QWindow> m_window;
};

/// Sent to the application when the desktop's theme has turned from light to dark or back.
class QAppThemeChangeEvent : public ZCommonEvent
{
public:
    static constexpr auto EventType = Type(1668);
    enum ThemeMode { Light = 0, Dark = 1 };

    explicit QAppThemeChangeEvent(ThemeMode mode)
        : ZCommonEvent(EventType)
        , m_mode(mode)
    {
    }

    ThemeMode themeMode() const { return m_mode; }

private:
    ThemeMode m_mode;
};
