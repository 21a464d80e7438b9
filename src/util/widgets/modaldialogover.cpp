/*
 * Finds the blocking window in the toolkit's private modal state, then matches it to a top-level
 * widget by native handle. Both public functions share that lookup, so they disagree only when no
 * widget owns the blocker.
 */
#include "modaldialogover.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <private/qguiapplication_p.h>

#include <algorithm>

namespace {

/// The modal window that holds the widget's window, as the toolkit blocks its input.
QWindow *modalWindowOver(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : nullptr;
    QWindow *handle = window ? window->windowHandle() : nullptr;
    // A null widget also lands here, so it counts as held while an application-modal window is up.
    if (!handle) {
        const QWindowList modals = QGuiApplicationPrivate::instance()->modalWindowList;
        // The toolkit lists the newest modal window first, so of several the latest is taken.
        const auto whole = std::find_if(modals.begin(), modals.end(),
                                        [](const QWindow *modal) { return modal->modality() == Qt::ApplicationModal; });
        return whole == modals.end() ? nullptr : *whole;
    }
    QWindow *blocker = nullptr;
    return QGuiApplicationPrivate::instance()->isWindowBlocked(handle, &blocker) ? blocker : nullptr;
}

} // namespace

QWidget *modalDialogOver(const QWidget *widget)
{
    const QWindow *blocker = modalWindowOver(widget);
    if (!blocker)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto owner = std::find_if(windows.begin(), windows.end(),
                                    [blocker](const QWidget *window) { return window->windowHandle() == blocker; });
    return owner == windows.end() ? nullptr : *owner;
}

bool isBehindModalDialog(const QWidget *widget)
{
    return modalWindowOver(widget) != nullptr;
}
