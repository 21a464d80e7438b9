/*
 * Builds the cowork, ombrel and WebIM entry buttons of the tab bar and keeps their visibility and
 * pressed look in step with the dock panels. An ensure method makes its button, stores it in
 * `entries`, sets its first visibility, registers it with the window's dock panel utility and
 * inserts it into the commercial layout. After that, signals from the panel proxies, the dock
 * utility and the cloud service drive the button, while clicks go through
 * `dockentryclick::toggle`. The ensure methods need `metrics`; without it they build nothing, and
 * a later call can still succeed. The cowork tab button is separate: a controller supplies it.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/entries/zdrovtabwebimentrybutton.h"
#include "dockpanel/entries/zombreldockpanelproxy.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/dockentryclick.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabs/buttons/zdrovplexatabbuttonctrl.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/zdrovaccountutil.h"
#include "util/shelllog.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Metrics = ZDrovTabBarMetrics;
using EntryButton = ZDrovTabFileListButton;
namespace click = dockentryclick;

constexpr char EntryThemeClass[] = "ZDrovStandAloneWindowTitleButton";
constexpr char CoworkShowKey[] = "ardooffice/plugins/zardocowork/dockpanelshow";
constexpr char OmbrelShowKey[] = "ardooffice/plugins/zardoombrel/dockpanelshow";
constexpr char HandoffCommand[] = "coworkDeeplinkHandoff";
// The sizes and cursors below are not given to a button as they stand; `metrics->iconSize()` and
// `metrics->cursor()` first turn them into the values that the button takes.
constexpr int CoworkIconSize = 12;
constexpr int OmbrelIconSize = 11;
constexpr int WebIMIconSize = 9;
constexpr int BetaBadgeSize = 17;
constexpr int CoworkCursor = 8;
constexpr int OmbrelCursor = 7;
constexpr int WebIMCursor = 3;

// Signed in, the shown state goes to the configuration centre; nothing in the shell reads it back.
void saveDockPanelShow(const char *key, bool show)
{
    // An empty account id counts as signed out, and the stored value is then left as it was.
    if (!currentAccountIdString().isEmpty())
        zrt::zcc::flushWrite(key, show);
}

void saveCoworkDockPanelShow(bool show)
{
    saveDockPanelShow(CoworkShowKey, show);
}

void saveOmbrelDockPanelShow(bool show)
{
    saveDockPanelShow(OmbrelShowKey, show);
}

// Gives null for an entry that was not created, has been deleted or is of another type, so one
// null check in the caller covers all three cases.
EntryButton *entryButton(const QPointer<QWidget> &entry)
{
    return qobject_cast<EntryButton *>(entry.data());
}

// An entry of a window that is not on screen is not visible either way; its own shown state is what counts.
bool isShown(const QWidget *entry)
{
    return !entry->isHidden();
}

// The collapsable wrapper stays a detail of this function: callers get a plain `Button` pointer,
// and `entryButton()` can still find the object later because the cast accepts derived classes.
template <class Button>
Button *createEntry(QWidget *bar, const char *name)
{
    auto *button = new ZDrovCollapsableWidget<Button>(bar);
    button->setObjectName(name);
    button->applyThemeClass(EntryThemeClass, false);
    return button;
}

} // namespace

// Looks the utility up afresh on each call and keeps no copy. The result is null when there is no
// application, no related main window or no utility in that window, so callers must check it each
// time.
ZDrovDockPanelUtility *ZDrovTabBar2024Private::dockPanelUtility() const
{
    const ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(q) : nullptr;
    return window ? window->getDockPanelUtility() : nullptr;
}

// A missing current tab, or a tab without a sub page, counts as no document, which keeps the
// cowork entry hidden.
bool ZDrovTabBar2024Private::isDocumentTabCurrent() const
{
    const ZDrovTab *tab = q->currentTab();
    const ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    return subPage && ZDrovPage::isDocumentPage(subPage->pageType());
}

// Callers must have stored the entry in `entries` and set its visibility before this call. A
// visibility signal raised from within it then finds the button, already in the reported state.
void ZDrovTabBar2024Private::connectDockEntry(QWidget *entry, const QString &panelId, bool visible)
{
    ZDrovDockPanelUtility *utility = dockPanelUtility();
    if (!utility)
        return;
    // This runs for each of the three entries against the same utility. Without
    // `Qt::UniqueConnection` a single signal would call the slot once per entry, three times in
    // all.
    connect(utility, &ZDrovDockPanelUtility::sigDockPanelEntryVisibilityChanged, this,
            &ZDrovTabBar2024Private::onDockPanelEntryVisibilityChanged, Qt::UniqueConnection);
    connect(utility, &ZDrovDockPanelUtility::sigDockContainerVisibilityChanged, this,
            &ZDrovTabBar2024Private::onDockContainerVisibilityChanged, Qt::UniqueConnection);
    utility->setDockPanelEntryVisible(panelId, visible);
    utility->addPanelEntryButton(panelId, qobject_cast<ZLiteButton *>(entry));
}

// The 2024 bar makes no cowork-kind controller, so this serves a controller that another part of the shell gives it.
void ZDrovTabBar2024Private::onDrovCoworkTabButtonCreated()
{
    ZPerfScope perf("ZDrovTabBar2024Private::onDrovCoworkTabButtonCreated");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    // A repeated announcement is ignored while a button is held, so the bar cannot insert two of
    // them.
    if (entries.coworkTabButton || !entries.coworkTabButtonCtrl)
        return;
    auto *button = qobject_cast<QAbstractButton *>(entries.coworkTabButtonCtrl->tabButton());
    if (!button)
        return;
    button->installEventFilter(q);
    // The controller is read when the click happens and is not captured, because it may be gone by
    // then.
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (entries.coworkTabButtonCtrl)
            entries.coworkTabButtonCtrl->onButtonClicked();
    });
    entries.coworkTabButton = button;
    // The plexa button keeps the first place in the flexible layout: with it present this button
    // goes to index 1, without it to index 0.
    insertWidget(entries.plexaTabButton ? 1 : 0, button, FlexibleLayout);
}

void ZDrovTabBar2024Private::onDrovCoworkTabButtonRemoved()
{
    if (QWidget *button = entries.coworkTabButton) {
        removeWidget(button, DeleteWidgetLater);
        // The widget is deleted later, so the pointer would stay set for a while. Clearing it now
        // lets `onDrovCoworkTabButtonCreated()` accept a new button before the old one is gone.
        entries.coworkTabButton.clear();
    }
}

// A request that names no document is for every window; one that names a document is for the window that shows it.
bool ZDrovTabBar2024Private::isCoworkRequestForThisBar(const QString &request) const
{
    // A missing key, or a value that is not a string, gives an empty path here, and the request is
    // then accepted by every bar.
    const QString path = JsonHelper::convertStringToQJson(request).value("halvernEntryFilePath").toString();
    // Both sides are compared through `os::pathKey()` and not as raw paths. The key of the
    // requested path is computed once, when the lambda is made, and not again for each tab.
    const auto showsIt = [key = os::pathKey(path)](ZDrovTab *tab) {
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(tab->subPage());
        return document && os::pathKey(document->getDocPath()) == key;
    };
    return path.isEmpty() || findTabIf(showsIt);
}

void ZDrovTabBar2024Private::ensureOmbrelPanelButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureOmbrelPanelButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.ombrelPanelButton)
        return;

    auto *entry = createEntry<EntryButton>(q, "ombrelPanel");
    entries.ombrelPanelButton = entry;
    entry->setContentsMargins({});
    entry->setIconSize(metrics->iconSize(OmbrelIconSize));
    entry->setIcon(metrics->icon(Metrics::Icon::OmbrelPanel, entry));
    entry->setCursor(metrics->cursor(OmbrelCursor));
    entry->setToolTip(metrics->text(Metrics::Text::OmbrelPanel));
    // The beta badge is a second icon next to the main one and depends only on this switch, not on
    // whether the entry is visible.
    if (zrt::zcmc::boolValue("OmbrelDockEntrance", "beta"))
        entry->setButtonIcon(metrics->icon(Metrics::Icon::Beta, entry), metrics->iconSize(BetaBadgeSize));

    // This default holds only when there is no proxy. With one, the value is replaced and not
    // combined: a default of true still ends as hidden when `isEntryVisible()` is false or the
    // dock container is disabled.
    bool visible = zrt::zcmc::boolValue("OmbrelDockEntryVisible", "defaultVisible")
                   && !zrt::zcmc::support("IntranetVersion7OmbrelDock");
    if (ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance()) {
        visible = proxy->isEntryVisible() && isDockContainerEnabled();
        // An entry that starts visible gets no change signal for it, so its show event is posted
        // here. Later ones come from `onOmbrelBtnShowChanged()`.
        if (visible)
            proxy->postOmbrelShowEvent();
        connect(proxy, &ZOmbrelDockPanelProxy::btnShowChanged, this, &ZDrovTabBar2024Private::onOmbrelBtnShowChanged);
    }
    entry->setVisible(visible);
    saveOmbrelDockPanelShow(visible);
    connect(entry, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onOmbrelPanelButtonClicked);
    connectDockEntry(entry, ombrelDockPanelId(), visible);
    insertWidget(-1, entry, CommercialLayout);
}

void ZDrovTabBar2024Private::ensureCoworkPanelButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureCoworkPanelButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.coworkPanelButton)
        return;

    auto *entry = createEntry<EntryButton>(q, "coworkPanel");
    entries.coworkPanelButton = entry;
    entry->setContentsMargins({});
    entry->setIconSize(metrics->iconSize(CoworkIconSize));
    entry->setIcon(metrics->icon(Metrics::Icon::CoworkPanel, entry));
    entry->setCursor(metrics->cursor(CoworkCursor));
    entry->setToolTip(metrics->text(Metrics::Text::CoworkPanel));

    bool visible = false;
    if (ZCoworkDockPanelProxy *proxy = ZCoworkDockPanelProxy::instance()) {
        visible = proxy->isBtnShow() && isDockContainerEnabled();
        connect(proxy, &ZCoworkDockPanelProxy::btnShowChanged, this, &ZDrovTabBar2024Private::onCoworkBtnShowChanged);
    }
    // The value is stored before the document check narrows it. If the proxy says show while a
    // start page is current, true is saved and the button still starts hidden.
    saveCoworkDockPanelShow(visible);
    visible = visible && isDocumentTabCurrent();
    // The service belongs to the application and not to one window, so every bar that connects
    // hears each request; `onShowCoworkPanel()` drops those meant for another window. The signal
    // is overloaded, hence `qOverload`.
    if (ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr)
        connect(service, qOverload<bool, const QString &>(&ZDrovCloudSvrProxy::sigShowCoworkPanel), this,
                &ZDrovTabBar2024Private::onShowCoworkPanel);
    entry->setVisible(visible);
    connect(entry, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onCoworkButtonClicked);
    connectDockEntry(entry, coworkDockPanelId(), visible);
    insertWidget(-1, entry, CommercialLayout);
}

void ZDrovTabBar2024Private::ensureWebIMDockerPanelButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureWebIMDockerPanelButton");
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    if (entries.webIMPanelButton)
        return;

    // This type has to remain castable to `EntryButton`. The click and visibility handlers fetch
    // the button through `entryButton()` and would otherwise return without doing anything.
    auto *entry = createEntry<ZDrovTabWebIMEntryButton>(q, "webIMDockPanel");
    entries.webIMPanelButton = entry;
    entry->setProperty(ZLiteUi::Prop_TabFocusText, "WebIM");
    entry->setContentsMargins({});
    entry->setIconSize(metrics->iconSize(WebIMIconSize));
    entry->setIcon(metrics->icon(Metrics::Icon::WebIMPanel, entry));
    entry->setCursor(metrics->cursor(WebIMCursor));
    // The entry starts hidden and is registered as hidden below. It appears once the dock utility
    // reports its panel id as visible.
    entry->hide();
    connect(entry, &QAbstractButton::clicked, this, &ZDrovTabBar2024Private::onWebIMDockPanelBtnClicked);
    connectDockEntry(entry, webIMDockPanelId(), false);
    insertWidget(-1, entry, CommercialLayout);
}

void ZDrovTabBar2024Private::onCoworkBtnShowChanged(bool show)
{
    EntryButton *entry = entryButton(entries.coworkPanelButton);
    if (!entry)
        return;
    // Storing comes before the early return, so the wish is kept even when the button does not
    // change. With a start page current, a true is saved while the button stays hidden.
    saveCoworkDockPanelShow(show);
    const bool effective = show && isDocumentTabCurrent();
    if (effective == isShown(entry))
        return;
    entry->setVisible(effective);
    if (ZDrovDockPanelUtility *utility = dockPanelUtility())
        utility->setDockPanelEntryVisible(coworkDockPanelId(), effective);
}

// Handles what the dock utility reports, whereas `onCoworkBtnShowChanged()` handles what the proxy
// reports. This one stores the value after the document check, and only when the button really
// changes.
void ZDrovTabBar2024Private::onCoworkPanelEntryVisibilityChanged(bool visible)
{
    EntryButton *entry = entryButton(entries.coworkPanelButton);
    if (!entry)
        return;
    const bool effective = visible && isDocumentTabCurrent();
    // This comparison also ends the round trip: should the utility answer the call below with
    // another signal of the same value, the second pass finds the button up to date and returns.
    if (effective == isShown(entry))
        return;
    entry->setVisible(effective);
    saveCoworkDockPanelShow(effective);
    if (ZDrovDockPanelUtility *utility = dockPanelUtility())
        utility->setDockPanelEntryVisible(coworkDockPanelId(), effective);
}

void ZDrovTabBar2024Private::onOmbrelBtnShowChanged(bool show)
{
    EntryButton *entry = entryButton(entries.ombrelPanelButton);
    if (!entry)
        return;
    // The current state is not compared first, so a repeated true is saved, passed to the utility
    // and followed by a show event once more.
    entry->setVisible(show);
    saveOmbrelDockPanelShow(show);
    if (ZDrovDockPanelUtility *utility = dockPanelUtility())
        utility->setDockPanelEntryVisible(ombrelDockPanelId(), show);
    if (ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance(); show && proxy)
        proxy->postOmbrelShowEvent();
}

void ZDrovTabBar2024Private::onCoworkButtonClicked()
{
    EntryButton *entry = entryButton(entries.coworkPanelButton);
    if (!entry)
        return;
    click::toggle(entry, click::Cowork, dockPanelUtility());
    // The icon is fetched again after the toggle, with the button as argument, just as
    // `onShowCoworkPanel()` does after it changes the clicking style.
    entry->setIcon(metrics->icon(Metrics::Icon::CoworkPanel, entry));
}

void ZDrovTabBar2024Private::onOmbrelPanelButtonClicked()
{
    EntryButton *entry = entryButton(entries.ombrelPanelButton);
    if (!entry)
        return;
    click::toggle(entry, click::Ombrel, dockPanelUtility());
    entry->setIcon(metrics->icon(Metrics::Icon::OmbrelPanel, entry));
    if (ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance())
        proxy->postOmbrelEntryClickEvent();
}

void ZDrovTabBar2024Private::onWebIMDockPanelBtnClicked()
{
    EntryButton *entry = entryButton(entries.webIMPanelButton);
    if (!entry)
        return;
    ZDrovDockPanelUtility *utility = dockPanelUtility();
    if (utility) {
        // `currentTab` is used only if the tab table still lists it as live. Otherwise the event
        // is posted with a null sub page.
        const ZDrovTab *tab =
            currentTab && findTabByWidget(currentTab) == TabTable::LiveTab ? currentTab.data() : nullptr;
        // The event has to go out before the toggle, because the negated style stands for the
        // state that the click is about to bring. A button that is not pressed yet reports true.
        utility->postDockEntryClickEvent(click::WebIM.type, tab ? tab->subPage() : nullptr, !entry->hasClickingStyle(),
                                         click::webIMClickFields(entry));
    }
    click::toggle(entry, click::WebIM, utility, click::webIMParams());
}

void ZDrovTabBar2024Private::onShowCoworkPanel(bool show, const QString &data)
{
    if (!isCoworkRequestForThisBar(data))
        return;
    EntryButton *entry = entryButton(entries.coworkPanelButton);
    if (!entry)
        return;
    // The old state is kept because the style changes just below, while the decision to move the
    // panel further down still needs it.
    const bool wasOpen = entry->hasClickingStyle();
    if (show != wasOpen) {
        entry->setClickingStyle(show);
        entry->setIcon(metrics->icon(Metrics::Icon::CoworkPanel, entry));
    }
    ZDrovDockPanelUtility *utility = dockPanelUtility();
    if (!utility)
        return;
    // The run source is marked before the panel is made visible, and also when the panel was
    // already open.
    if (show)
        click::markRunSource(click::Cowork);
    if (show != wasOpen)
        utility->setDockPanelVisible(coworkDockPanelId(), show, click::Cowork.type, click::Cowork.pluginName, {}, true);
    // The handoff does not depend on a change of state. With `show` true and the panel already
    // open, style and visibility are left alone, but the new data is still delivered. A request
    // without data only opens the panel.
    if (show && !data.isEmpty()) {
        const QJsonObject message{{"receiverId", coworkDockPanelId()}, {"cmd", HandoffCommand}, {"data", data}};
        utility->notifyDockMessage(defaultDockContainerId(), "dockPanelNotification",
                                   JsonHelper::convertQJsonToString(message), "cloud", nullptr);
    }
}

void ZDrovTabBar2024Private::onDockPanelEntryVisibilityChanged(const QString &id, bool visible)
{
    ZPerfScope perf("ZDrovTabBar2024Private::onDockPanelEntryVisibilityChanged");
    if (id.isEmpty())
        return;
    // Panel ids are compared without regard to case, so a different spelling in the signal still
    // finds its button.
    const auto is = [&id](const QString &panelId) { return id.compare(panelId, Qt::CaseInsensitive) == 0; };
    if (is(webIMDockPanelId()) || is(msgCenterDockPanelId())) {
        EntryButton *entry =
            entryButton(is(webIMDockPanelId()) ? entries.webIMPanelButton : entries.msgCenterPanelButton);
        // These two entries have no stored shown state, so only the button is updated.
        if (entry && isShown(entry) != visible)
            entry->setVisible(visible);
    } else if (is(ombrelDockPanelId())) {
        EntryButton *entry = entryButton(entries.ombrelPanelButton);
        if (entry && isShown(entry) != visible) {
            entry->setVisible(visible);
            saveOmbrelDockPanelShow(visible);
            if (ZDrovDockPanelUtility *utility = dockPanelUtility())
                utility->setDockPanelEntryVisible(ombrelDockPanelId(), visible);
        }
    } else if (is(coworkDockPanelId())) {
        // Cowork has its own path because a reported true is not enough: the current tab must also
        // show a document.
        onCoworkPanelEntryVisibilityChanged(visible);
    }
    // This call is reached for ids that have no button in this bar as well, not only for the four
    // handled above.
    if (ZDrovDockPanelUtility *utility = dockPanelUtility())
        utility->setDockPanelEntryVisible(id, visible);
}

void ZDrovTabBar2024Private::onDockContainerVisibilityChanged(bool visible)
{
    // A container that appears does not say which panel is open in it, so only hiding is handled:
    // no panel can then be seen, and no entry may go on looking pressed.
    if (visible)
        return;
    for (const auto &entry : {entries.webIMPanelButton, entries.msgCenterPanelButton, entries.ombrelPanelButton,
                              entries.coworkPanelButton}) {
        // Entries that were never made come out of the cast as null and are skipped. The
        // visibility of the buttons is not touched.
        if (EntryButton *button = entryButton(entry); button && button->hasClickingStyle())
            button->setClickingStyle(false);
    }
}
