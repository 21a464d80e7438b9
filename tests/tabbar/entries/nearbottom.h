#pragma once

#include <QScreen>
#include <QTest>
#include <QWidget>

/// Moves \a window so that \a button stands just above the bottom of its screen's free area, and tells whether it came
/// near enough there: the window manager may keep the window's frame a little higher.
inline bool moveNearTheScreensBottom(QWidget *window, const QWidget *button)
{
    const QRect area = window->screen()->availableGeometry();
    const int buttonTop = button->mapTo(window, QPoint()).y();
    // The window's place counts its frame.
    const int frame = window->geometry().y() - window->y();
    window->move(window->x(), area.bottom() - 10 - button->height() - buttonTop - frame);
    return QTest::qWaitFor([&] { return button->mapToGlobal(QPoint()).y() + button->height() > area.bottom() - 40; });
}
