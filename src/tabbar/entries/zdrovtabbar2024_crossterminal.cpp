/*
 * Creates the cross terminal button and keeps it in step with the cross-device module behind the
 * proxy. Creation lets the module attach to the button, records the outcome as a property on it
 * and connects the proxy's signals. Those signals later refresh the icon, change the button's
 * visibility, or replace it with the tab list when the panel cannot start. Clicks go to the public
 * bar object, which opens the panel.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QAbstractButton>

namespace {
constexpr char EntryId[] = "entry/crossTerminalBtn";
constexpr char LogName[] = "ZDrovTabBar2024Private::ensureCrossTerminalButton";
constexpr char EmptyPropertyName[] =
    "`propertyNameMetrics(PNM_CrossTerminalButtonAttachState)` returns an empty string.";
constexpr int FixedSizeEntry = 0;
constexpr int IconSizeEntry = 1;
constexpr int CursorEntry = 1;
using Metrics = ZDrovTabBarMetrics;
} // namespace

// Sets the icon anew from the metrics, which receive the button itself. When there is a proxy,
// ensureCrossTerminalButton has set the attach property on the button before its first call here.
// An empty property name leaves the old icon in place.
void ZDrovTabBar2024Private::updateCrossTerminalButton()
{
    DROV_LOG_INFO(QString("crossTerminalButton: %1, metrics: %2.")
                      .arg(toHexString(entries.crossTerminalButton.data()), toHexString(metrics.get())));
    if (!entries.crossTerminalButton)
        return;
    auto *button = qobject_cast<QAbstractButton *>(entries.crossTerminalButton);
    if (!button) {
        DROV_LOG_ERROR(QString("The widget(%1) is not an instance of `QAbstractButton`.")
                           .arg(toHexString(entries.crossTerminalButton.data())));
        return;
    }
    if (metrics->propertyName(Metrics::Property::CrossTerminalAttachState).isEmpty()) {
        DROV_LOG_ERROR(EmptyPropertyName);
        return;
    }
    button->setIcon(metrics->icon(Metrics::Icon::CrossTerminal, button));
}

void ZDrovTabBar2024Private::onTabCountOfDeviceChanged(int count)
{
    DROV_LOG_INFO(QString("oldCount: %1, newCount: %2").arg(tabCountOfDevice).arg(count));
    // A repeated count changes nothing: going from 2 to 2 stops here, while 2 to 3 stores 3 and
    // refreshes the icon.
    if (count == tabCountOfDevice)
        return;
    tabCountOfDevice = count;
    updateCrossTerminalButton();
}

// The receiver of these connections is this object, so they end with it and not with the button.
void ZDrovTabBar2024Private::connectCrossTerminalButton(QAbstractButton *button,
                                                        const ZDrovCrossTerminalPanelProxy *proxy)
{
    using Proxy = ZDrovCrossTerminalPanelProxy;
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onCrossTerminalButtonClicked);
    connect(proxy, &Proxy::sigCrossTerminalPanelInitFailed, this,
            &ZDrovTabBar2024Private::onCrossTerminalPanelInitFailed);
    // The proxy can signal after the button is gone. The guarded pointer then passes null to the
    // handler, where a raw pointer would dangle.
    connect(proxy, &Proxy::sigCrossTerminalPanelEntryUpdated, this,
            [this, button = QPointer(button)](bool available) { onCrossTerminalEntryUpdated(button, available); });
}

// Applies a late answer on whether the entry is available. It has an effect only in the delayed
// update mode; otherwise the signal is ignored, log line included.
void ZDrovTabBar2024Private::onCrossTerminalEntryUpdated(QWidget *button, bool available)
{
    if (!ZDrovUtils::isDelayUpdateCrossTerminalEntry())
        return;
    if (button) {
        button->setVisible(available);
        button->setToolTip(metrics->text(ZDrovTabBarMetrics::Text::CrossTerminal));
    }
    // An unavailable entry is handed to entry control, whose watcher may change its visibility
    // later; with a null button that call just logs a warning. An available entry starts the
    // delayed set-up of the work areas instead.
    if (!available)
        registerEntryWatcher(EntryId, button);
    else if (auto *workAreas = ZDrovWorkAreaManagerProxy::instance())
        workAreas->delayInit();
    writeShellLog(ZxLoggerLite::Info, LogName, QString("sigCrossTerminalPanelEntryUpdated: %1").arg(available));
}

// The list of tabs opens in place of the panel that the user asked for.
void ZDrovTabBar2024Private::onCrossTerminalPanelInitFailed()
{
    // If the tab list is disabled there is nothing to put in place of the button, so it stays
    // visible.
    if (!metrics->isEnabled(ZDrovTabBarMetrics::Entry::TabFileList))
        return;
    // Must come before the cast below, which would otherwise find no list button on the first
    // failure. An existing button is kept.
    ensureTabFileListButton();
    if (entries.crossTerminalButton)
        entries.crossTerminalButton->hide();
    // Emitting the signal runs the click handler even if the list button is disabled, as it may be
    // just after creation; QAbstractButton::click() does nothing on a disabled button.
    if (auto *listButton = qobject_cast<QAbstractButton *>(entries.tabFileListButton))
        emit listButton->clicked(false);
}

void ZDrovTabBar2024Private::onCrossTerminalButtonClicked()
{
    writeShellLog(ZxLoggerLite::Info, LogName, "onCrossTerminalButtonClicked");
    q->showCrossTerminalPanelFromButton();
}

// Makes the button once. Without a proxy it still appears, but gets no attach property, no proxy
// signals and no entry watcher.
void ZDrovTabBar2024Private::ensureCrossTerminalButton()
{
    ZPerfScope perf(LogName);
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.crossTerminalButton)
        return;

    auto *button = new ZDrovTabFileListButton(q);
    ZDrovCrossTerminalPanelProxy *proxy = ZDrovCrossTerminalPanelProxy::instance();
    if (proxy) {
        const QString name = metrics->propertyName(Metrics::Property::CrossTerminalAttachState);
        if (name.isEmpty())
            writeShellLog(ZxLoggerLite::Error, LogName, EmptyPropertyName);
        // The cross-device module may take the button over; its icon then follows it.
        const bool attached = proxy->attachNewCrossWidgetIfNeed(button);
        button->setProperty(name.toLocal8Bit().constData(), attached);
        // The value is read back because setProperty returns false for a dynamic property even
        // when it has stored the value, so its result can't show success.
        if (button->property(name.toLocal8Bit().constData()) != QVariant(attached)) {
            writeShellLog(ZxLoggerLite::Error, LogName,
                          QString("Unable to set property `%1` to widget(%2), property value: %3.")
                              .arg(name, toHexString(button), QString::number(attached)));
        }
        connectCrossTerminalButton(button, proxy);
        connect(proxy, &ZDrovCrossTerminalPanelProxy::sigDeviceTagsCountChanged, this,
                &ZDrovTabBar2024Private::onTabCountOfDeviceChanged);
    }
    button->setObjectName("CrossTerminalBtn");
    button->setContentsMargins({});
    button->setCursor(metrics->cursor(CursorEntry));
    button->setToolTip(metrics->text(Metrics::Text::CrossTerminal));
    button->setIconSize(metrics->iconSize(IconSizeEntry));
    // QSize::isEmpty is true when either side is zero or less: 32 by 24 fixes the size, while 0 by
    // 24 leaves it to the layout.
    if (const QSize fixed = metrics->iconSize(FixedSizeEntry); !fixed.isEmpty()) {
        writeShellLog(ZxLoggerLite::Info, LogName,
                      QString("Specified fixed size(w=%1, h=%2) to widget(%3).")
                          .arg(fixed.width())
                          .arg(fixed.height())
                          .arg(toHexString(button)));
        button->setFixedSize(fixed);
    }
    entries.crossTerminalButton = button;
    insertWidget(-1, button, CommercialLayout);
    // Has to follow the assignment to the entry, since the update works on the stored button and
    // returns at once without one.
    updateCrossTerminalButton();
    // The watcher is added now if neither the tab manager panel nor delayed loading is in use.
    // With delayed updates, onCrossTerminalEntryUpdated can add it later.
    if (proxy && !proxy->isOpenTabManagerPanelEnabled() && !proxy->isDelayLoadWorkareaManager())
        registerEntryWatcher(EntryId, button);
}
