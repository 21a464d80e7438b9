/*
 * Provides the button that lists the open tabs, along with the menu behind it. The button's text,
 * icon and state follow the tab count. A click shows either the work areas popup, when that
 * feature is enabled, or a menu filled at that moment with the tabs of the flexible area.
 * Whichever popup is shown gets registered with the bar together with the button.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkareamanagerproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zliteui.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/tablistmenu.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcmc.h"

namespace {
using Metrics = ZDrovTabBarMetrics;
constexpr int IconSizeEntry = 2;
} // namespace

void ZDrovTabBar2024Private::ensureTabFileListButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabFileListButton");
    if (entries.tabFileListButton)
        return;
    auto *button = new ZDrovTabFileListButton(q);
    button->setContentsMargins({});
    button->setToolTip(metrics->text(Metrics::Text::TabFileList));
    // Its text is the number of tabs, which says nothing of what it is.
    dozovov::setSpokenName(button, metrics->text(Metrics::Text::TabFileList));
    button->setIconSize(metrics->iconSize(IconSizeEntry));
    button->setProperty(ZLiteUi::Prop_QtSpyName, "DrovTabBar_fileListBtn");
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onTabFileListButtonClicked);
    // Stored before the update below, which looks the button up in the entries and would otherwise
    // leave it without an icon.
    entries.tabFileListButton = button;
    insertWidget(-1, button, CommercialLayout);
    // Starts as if no tabs were open, until a later update brings the real count.
    updateTabFileListButton(0);
}

// With a count of 3 the button gets the normal icon, and the text "3" if the capability for counts
// is on. With 0 the text is empty and the icon is the one for an empty list.
void ZDrovTabBar2024Private::updateTabFileListButton(int count)
{
    auto *button = qobject_cast<QAbstractButton *>(entries.tabFileListButton);
    DROV_LOG_INFO(QString("tabFileListButton: %1, metrics: %2, count: %3.")
                      .arg(toHexString(button), toHexString(metrics.get()), QString::number(count)));
    if (!button)
        return;
    button->setText(count > 0 && zrt::zcmc::support("TabFileListButtonCount") ? QString::number(count) : QString());
    button->setIcon(metrics->icon(count > 0 ? Metrics::Icon::TabFileList : Metrics::Icon::EmptyTabFileList, button));
    // Visibility is set afresh on each update, so a change made elsewhere lasts only until the
    // next one.
    button->setVisible(metrics->isEnabled(Metrics::Entry::TabFileList));
    button->setEnabled(hasTabListFor(count));
}

// The menu is created on first need and kept for later clicks, so its rows have to be replaced
// before each showing.
void ZDrovTabBar2024Private::ensureTabFileListMenu()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureTabFileListMenu");
    if (!entries.tabFileListMenu)
        entries.tabFileListMenu = new TabListMenu(q);
}

void ZDrovTabBar2024Private::onTabFileListButtonClicked()
{
    if (!drovApp) {
        DROV_LOG_WARNING("No drovApp.");
        return;
    }
    const ZDrovRodiWidgetMgr *documentWidgets = drovApp->getRodiWidgetMgr();
    if (!documentWidgets) {
        DROV_LOG_ERROR("`drovApp->getRodiWidgetMgr` returns nullptr.");
        return;
    }
    // While a range selection dialog is open, or the application is being edited as checked next,
    // the click is dropped without opening anything.
    if (documentWidgets->hasSelectRngDlg()) {
        DROV_LOG_INFO("Ignore signal because `ZDrovRodiWidgetMgr::hasSelectRngDlg` returns true.");
        return;
    }
    if (drovApp->isApplicationEditting()) {
        DROV_LOG_INFO("Ignore signal because `drovApp::isApplicationEditting` returns true.");
        return;
    }

    const QRect anchor = globalRect(entries.tabFileListButton);
    if (auto *workAreas = ZDrovWorkAreaManagerProxy::instance(); workAreas->isEnable()) {
        if (!mainWindow())
            DROV_LOG_WARNING(QString("`_findRelativeMainWindow(%1)` returns nullptr.").arg(toHexString(q)));
        // Opening the popup may end the life of this object; registration is skipped in that case.
        const QPointer<ZDrovTabBar2024Private> self = this;
        // A missing main window is logged above but does not stop the request; the popup is then
        // asked for with a null window. The cast gives null for a result that is no widget.
        auto *popup = qobject_cast<QWidget *>(workAreas->popupWorkAreasWidget(mainWindow(), anchor));
        if (self)
            registerPopupWidget(popup, entries.tabFileListButton);
        return;
    }

    ensureTabFileListMenu();
    TabListMenu *menu = entries.tabFileListMenu;
    // The rows are the tabs of the flexible area themselves, and the current one is marked by itself: counting
    // them through the bar's global indexes would take in the fixed tabs ahead of them and leave out the last ones.
    menu->setTabs(q->tabsOf(FlexibleLayout), currentTab);
    // With no tabs in the flexible area there is no row to show, so the click ends here.
    if (menu->isEmpty())
        return;
    // The menu is tied to its button before it appears.
    registerPopupWidget(menu, entries.tabFileListButton);
    // Above the button where there is no room below it, rather than over it.
    menu->popup(anchor.bottomLeft(), anchor);
}
