/*
 * Tracks widgets that must leave the bar when they are destroyed, and ties entry widgets to the
 * external entry control. Registering a widget connects its destroyed signal to a handler, which
 * clears the bar's records of it in a fixed order. Entry watchers turn hide requests into
 * visibility changes on the watched widget.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"
#include "zrt/zentrycontrol.h"

void ZDrovTabBar2024Private::registerAsAutoRemoveWidget(QWidget *widget)
{
    // A second registration would connect the signal again, and the handler would then run twice
    // for one widget.
    if (!widget || autoRemoveWidgets.contains(widget))
        return;
    if (const auto connection =
            connect(widget, &QObject::destroyed, this, &ZDrovTabBar2024Private::onObjectDestroyed)) {
        // The handle is kept so that exactly this connection can be cut later.
        autoRemoveWidgets.insert(widget, connection);
    } else {
        DROV_LOG_WARNING(
            QString("Unable to connect `QWidget::destroyed` signal for widget(%1).").arg(toHexString(widget)));
    }
}

void ZDrovTabBar2024Private::unregisterAutoRemoveWidget(QWidget *widget)
{
    // For an unknown widget, take returns a default connection, and disconnecting that does
    // nothing.
    disconnect(autoRemoveWidgets.take(widget));
}

// Runs inside the widget's destructor.
void ZDrovTabBar2024Private::onObjectDestroyed(QObject *object)
{
    const QString address = toHexString(object);
    DROV_LOG_INFO(QString("obj: %1.").arg(address));
    if (!object || !object->isWidgetType()) {
        DROV_LOG_WARNING(QString("The obj(%1) is not widget type.").arg(address));
        return;
    }

    // Backed by the widget check above; the parts of derived classes are already gone.
    auto *widget = static_cast<QWidget *>(object);
    unregisterAutoRemoveWidget(widget);
    // The removal counts the tabs, and this one can no longer be asked anything.
    tabQueue.erase(std::remove(tabQueue.begin(), tabQueue.end(), object), tabQueue.end());
    // No longer a tab, so only its address may be used.
    openedTabsMap.remove(reinterpret_cast<ZDrovTab *>(widget));
    const TabTable::State state = findTabByWidget(widget);
    if (state == TabTable::Destroyed) {
        DROV_LOG_WARNING(QString("obj(%1) has been completely destroyed, but the `QObject::destroyed` signal is still "
                                 "being emitted.")
                             .arg(address));
    } else {
        // A widget whose tab part is gone is reported but still removed from the bar. KeepWidget
        // is passed because its destruction is already under way.
        if (state == TabTable::NoLongerTab)
            DROV_LOG_WARNING(QString("`~%1` of widget(%2) was called before.").arg("ZDrovTab", address));
        removeWidget(widget, KeepWidget);
    }
    // Runs for both outcomes of the lookup, so even a widget that needs no removal is forgotten.
    forgetObject(object);
}

void ZDrovTabBar2024Private::registerEntryWatcher(const QString &id, QWidget *widget)
{
    if (!widget || id.isEmpty()) {
        DROV_LOG_WARNING("Try to register an entry watcher for an invalid id or widget.");
        return;
    }

    // The watch belongs to the bar and can outlive the widget, hence the guarded pointer. The
    // function name is captured out here because inside the lambda Q_FUNC_INFO would name the
    // lambda.
    const auto follow = [widget = QPointer(widget), function = Q_FUNC_INFO](bool needHide, const QString &entry,
                                                                            const QString &reason) {
        writeShellLog(ZxLoggerLite::Info, function,
                      QString("Entry control updated, isVisible: %1, entry: %2, reason: %3.")
                          .arg(QString::number(!needHide), entry, reason));
        if (widget)
            widget->setVisible(!needHide);
    };
    // The callback receives a hide flag, the reverse of visibility: true hides the widget and is
    // logged as isVisible 0.
    const bool added = zrt::zentrycontrol::addWatch({id, q, follow}, true);
    DROV_LOG_INFO(QString("Add entry watcher for id=%1, widget=%2, returns: %3.")
                      .arg(id, toHexString(widget), QString::number(added)));
}
