#include "tabbar/core/zdrovtabbar2024_p.h"

#include "backup/zdrovworkareamanagerproxy.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"
#include "util/unimplemented.h"

#include <QAbstractButton>

namespace {
constexpr char EntryId[] = "entry/crossTerminalBtn";
constexpr char LogName[] = "ZDrovTabBar2024Private::ensureCrossTerminalButton";
} // namespace

void ZDrovTabBar2024Private::updateCrossTerminalButton()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::connectCrossTerminalButton(QAbstractButton *button,
                                                        const ZDrovCrossTerminalPanelProxy *proxy)
{
    using Proxy = ZDrovCrossTerminalPanelProxy;
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onCrossTerminalButtonClicked);
    connect(proxy, &Proxy::sigCrossTerminalPanelInitFailed, this,
            &ZDrovTabBar2024Private::onCrossTerminalPanelInitFailed);
    connect(proxy, &Proxy::sigCrossTerminalPanelEntryUpdated, this,
            [this, button = QPointer(button)](bool available) { onCrossTerminalEntryUpdated(button, available); });
}

void ZDrovTabBar2024Private::onCrossTerminalEntryUpdated(QWidget *button, bool available)
{
    if (!ZDrovUtils::isDelayUpdateCrossTerminalEntry())
        return;
    if (button) {
        button->setVisible(available);
        button->setToolTip(metrics->text(ZDrovTabBarMetrics::Text::CrossTerminal));
    }
    if (!available)
        registerEntryWatcher(EntryId, button);
    else if (auto *workAreas = ZDrovWorkAreaManagerProxy::instance())
        workAreas->delayInit();
    writeShellLog(ZxLoggerLite::Info, LogName, QString("sigCrossTerminalPanelEntryUpdated: %1").arg(available));
}

// The list of tabs opens in place of the panel that the user asked for.
void ZDrovTabBar2024Private::onCrossTerminalPanelInitFailed()
{
    if (!metrics->isEnabled(ZDrovTabBarMetrics::Entry::TabFileList))
        return;
    ensureTabFileListButton();
    if (entries.crossTerminalButton)
        entries.crossTerminalButton->hide();
    if (auto *listButton = qobject_cast<QAbstractButton *>(entries.tabFileListButton))
        emit listButton->clicked(false);
}

void ZDrovTabBar2024Private::onCrossTerminalButtonClicked()
{
    writeShellLog(ZxLoggerLite::Info, LogName, "onCrossTerminalButtonClicked");
    q->showCrossTerminalPanelFromButton();
}

void ZDrovTabBar2024Private::ensureCrossTerminalButton()
{
    DROV_UNIMPLEMENTED();
}
