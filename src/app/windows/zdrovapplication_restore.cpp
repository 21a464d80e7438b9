#include "app/zdrovapplication_p.h"

#include "mainwindow/zdrovmainwindow.h"

#include <QTimer>

namespace {

constexpr int SecondRestoreDelayMs = 250;
constexpr int SnapshotBase = 16;

bool isOnScreen(const ZDrovMainWindow *window)
{
    return window && !window->isClosing() && !window->isMinimized() && window->isVisible();
}

/// The anchor, then the windows in the order of the snapshot, then those that it does not know: a window opened
/// since the snapshot was taken stays in the stack, where the shell finds its windows.
QList<QPointer<ZDrovMainWindow>> restoredOrder(const QList<ZDrovMainWindow *> &windows, ZDrovMainWindow *anchor,
                                               const QString &snapshot)
{
    QList<quintptr> wanted = {quintptr(anchor)};
    for (const QString &entry : snapshot.split(',', Qt::SkipEmptyParts))
        wanted.append(entry.toULongLong(nullptr, SnapshotBase));

    QList<QPointer<ZDrovMainWindow>> order;
    for (const quintptr identity : qAsConst(wanted)) {
        for (ZDrovMainWindow *window : windows) {
            if (quintptr(window) == identity && !window->isClosing() && !order.contains(window))
                order.append(window);
        }
    }
    for (ZDrovMainWindow *window : windows) {
        if (!order.contains(window))
            order.append(window);
    }
    return order;
}

} // namespace

QString ZDrovApplication::encodeMainWindowStackSnapshot() const
{
    QStringList entries;
    for (const ZDrovMainWindow *window : mainWindows())
        entries.append(QString::number(quintptr(window), SnapshotBase));
    return entries.join(',');
}

void ZDrovApplication::beginOpenCancelStackRestore(ZDrovMainWindow *window)
{
    if (!window)
        return;
    d->openCancelWindow = window;
    d->openCancelSnapshot = window->property("documentIndividualWinStackSnapshot").toString();
}

void ZDrovApplication::restoreMainWindowAfterOpenCancel(ZDrovMainWindow *window)
{
    if (!window)
        return;
    if (!d->openCancelWindow)
        d->openCancelWindow = window;
    if (!d->openCancelSnapshot.isEmpty())
        d->mainWindowStack = restoredOrder(mainWindows(), d->openCancelWindow, d->openCancelSnapshot);

    d->restoreOpenCancelStack();
    // The window of the cancelled document may still be going away, and disturb the order once more. A target that
    // the user has left by then stays where the user put it, and the snapshot is spent: a later restore finds none.
    QTimer::singleShot(SecondRestoreDelayMs, this, [this] {
        if (d->openCancelWindow && d->openCancelWindow->isActiveWindow())
            d->restoreOpenCancelStack();
        d->openCancelWindow.clear();
        d->openCancelSnapshot.clear();
    });
}

bool ZDrovApplicationPrivate::canRestoreOpenCancelStack() const
{
    return isOnScreen(openCancelWindow) && QGuiApplication::applicationState() == Qt::ApplicationActive
           && mainWindowStack.contains(openCancelWindow);
}

void ZDrovApplicationPrivate::restoreOpenCancelStack()
{
    if (!canRestoreOpenCancelStack())
        return;
    const QList<ZDrovMainWindow *> windows = q->mainWindows();
    for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
        if (isOnScreen(*window))
            (*window)->raise();
    }
    q->bringFrontMainWindow(openCancelWindow);
    if (openCancelWindow)
        openCancelWindow->showToFront(true, true, false);
}
