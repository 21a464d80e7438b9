/*
 * Builds the bar's buttons for the side panels and keeps their visibility in step with the panel
 * proxies, the current page and the window's dock panel utility. The init methods create a button,
 * connect it and register it with the utility; later changes come in through the signal handlers,
 * which update the button, the utility and, for two of the panels, a stored flag. Clicks go
 * through the shared toggle helper to open or close a panel. The message centre has handlers here
 * but no button of its own, so they do little more than log.
 */
#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/entries/zdrovtabwebimentrybutton.h"
#include "dockpanel/entries/zombreldockpanelproxy.h"
#include "dockpanel/panels/zcoworkdockpanelproxy.h"
#include "dockpanel/utility/dockpanelconfig.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpage.h"
#include "tabbar/common/dockentryclick.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/zdrovaccountutil.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"

namespace {

using EntryButton = ZDrovTabFileListButton;
namespace click = dockentryclick;

constexpr char EntryThemeClass[] = "ZDrovStandAloneWindowTitleButton";
constexpr char CoworkShowKey[] = "ardooffice/plugins/cowork/dockpanelshow";
constexpr char OmbrelShowKey[] = "ardooffice/plugins/zardoombrel/dockpanelshow";
constexpr char CoworkIcon[] = "cowork";
constexpr char OmbrelIcon[] = "ardo_ai";
constexpr char WebIMIcon[] = "bubble_ruvo_zd";
constexpr char MsgCenterLogTag[] = "ZDrovTabBar";
constexpr QSize EntryIconSize(16, 16);
constexpr QSize BetaBadgeSize(28, 16);

// These numbers are turned into panel ids by dockPanelIdFromType(), so they cannot be renumbered
// here alone.
enum PanelType { WebIMPanel = 2, MsgCenterPanel = 3, OmbrelPanel = 4, CoworkPanel = 5 };

/// The shown state goes to the configuration centre under the signed-in account, for the panels' own modules.
void saveDockPanelShow(const char *key, bool show)
{
    // Without a signed-in account there is nobody to store the flag under, and nothing is written.
    const QString account = currentAccountIdString();
    if (!account.isEmpty())
        zrt::zcc::flushWrite(key, show, {}, {}, {account});
}

template <class Button>
Button *createEntry(QWidget *bar, const char *name, const char *icon)
{
    // The bar is the parent and so owns the button. The wrapper makes it one of the entries that
    // can be folded when the header gets narrow.
    auto *button = new ZDrovCollapsableWidget<Button>(bar);
    button->setObjectName(name);
    button->applyThemeClass(EntryThemeClass, false);
    button->setContentsMargins({});
    button->setIconSize(ZLiteStyle::dpiScaledSize(EntryIconSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(ZDrawHelper::loadIcon(icon, bar));
    return button;
}

bool isOmbrelEntryAllowed()
{
    const ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance();
    return proxy && proxy->isEntryVisible() && isDockContainerEnabled();
}

ZDrovDockPanelUtility *dockPanelUtility(const QWidget *bar)
{
    // The result is null before the application object exists, or while the bar belongs to no main
    // window; callers must check it.
    const ZDrovMainWindow *window = drovApp ? ZDrovApplication::findRelativeDrovMainWindow(bar) : nullptr;
    return window ? window->getDockPanelUtility() : nullptr;
}

/// The cowork entry shows over documents only.
bool isDocumentTabCurrent(const ZDrovTabBar *bar)
{
    const ZDrovTab *tab = bar->currentTab();
    const ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    return subPage && ZDrovPage::isDocumentPage(subPage->pageType());
}

// Without a utility this does nothing, and the button is not registered later by this function on
// its own.
void registerDockEntry(const QWidget *bar, ZLiteButton *button, const QString &panelId, bool visible)
{
    if (ZDrovDockPanelUtility *utility = dockPanelUtility(bar)) {
        utility->setDockPanelEntryVisible(panelId, visible);
        utility->addPanelEntryButton(panelId, button);
    }
}

void setEntryVisible(const QWidget *bar, const QString &panelId, bool visible)
{
    if (ZDrovDockPanelUtility *utility = dockPanelUtility(bar))
        utility->setDockPanelEntryVisible(panelId, visible);
}

} // namespace

void ZDrovTabBarImpl::initCoworkPanelBtn()
{
    ZPerfScope perf("ZDrovTabBarImpl::initCoworkPanelBtn");
    // A second call must not add another button to the layout or connect the signals twice.
    if (m_pCoworkPanelBtn)
        return;
    auto *button = createEntry<EntryButton>(this, "coworkPanel", CoworkIcon);
    button->setToolTip("Ardo Cowork");
    bool visible = false;
    if (ZCoworkDockPanelProxy *proxy = ZCoworkDockPanelProxy::instance()) {
        // Both the proxy and the dock container must agree; without a proxy the entry stays
        // hidden.
        visible = proxy->isEntryShown() && isDockContainerEnabled();
        connect(proxy, &ZCoworkDockPanelProxy::btnShowChanged, this, &ZDrovTabBarImpl::onCoworkBtnShowChanged);
    }
    // Stored before the page is considered: the flag tells whether the entry is wanted at all, so
    // it can be true while the button is hidden over a page that is not a document.
    saveCoworkDockPanelShow(visible);
    visible = visible && isDocumentTabCurrent(this);
    button->setVisible(visible);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onShowCoworkPanel);
    m_pCoworkPanelBtn = button;
    registerDockEntry(this, button, coworkDockPanelId(), visible);
    m_pRightbtnLayout->addWidget(button, 0, Qt::AlignBottom);
    m_entryWidgets.append(button);
}

void ZDrovTabBarImpl::initOmbrelPanelBtn()
{
    ZPerfScope perf("ZDrovTabBarImpl::initOmbrelPanelBtn");
    if (m_pOmbrelPanelBtn)
        return;
    auto *button = createEntry<EntryButton>(this, "ombrelPanel", OmbrelIcon);
    const QString tip = zrt::zcmc::value("OmbrelDockpanelTipsTranslation", "translation");
    button->setToolTip(tip.isEmpty() ? tr("Ardo AI") : tip);
    if (zrt::zcmc::boolValue("OmbrelDockEntrance", "beta"))
        button->setButtonIcon(ZDrawHelper::loadIcon("beta", button), ZLiteStyle::dpiScaledSize(BetaBadgeSize));

    // This default counts only when there is no proxy; with one, isOmbrelEntryAllowed() replaces
    // it below.
    bool visible = zrt::zcmc::boolValue("OmbrelDockEntryVisible", "defaultVisible")
                   && !zrt::zcmc::support("IntranetVersion7OmbrelDock");
    if (ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance()) {
        visible = isOmbrelEntryAllowed();
        // The show event goes out here because the signal handler reports only later changes.
        if (visible)
            proxy->postOmbrelShowEvent();
        connect(proxy, &ZOmbrelDockPanelProxy::btnShowChanged, this, &ZDrovTabBarImpl::onOmbrelBtnShowChanged);
    }
    button->setVisible(visible);
    saveOmbrelDockPanelShow(visible);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onShowOmbrelPanel);
    m_pOmbrelPanelBtn = button;
    registerDockEntry(this, button, ombrelDockPanelId(), visible);
    m_pRightbtnLayout->addWidget(button, 0, Qt::AlignBottom);
    m_entryWidgets.append(button);
}

void ZDrovTabBarImpl::initWebIMDockPanelBtn()
{
    ZPerfScope perf("ZDrovTabBarImpl::initWebIMDockPanelBtn");
    if (!isWebIMDockPanelEnabled() || m_pWebIMDockPanelBtn)
        return;
    auto *button = createEntry<ZDrovTabWebIMEntryButton>(this, "webIMDockPanel", WebIMIcon);
    // The entry starts hidden and is registered as such; onDockPanelEntryVisibilityChanged() shows
    // it once its panel is reported visible.
    button->setVisible(false);
    connect(button, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onShowWebIMDockPanel);
    m_pWebIMDockPanelBtn = button;
    registerDockEntry(this, button, webIMDockPanelId(), false);
    m_pRightbtnLayout->addWidget(button, 0, Qt::AlignBottom);
    m_entryWidgets.append(button);
}

void ZDrovTabBarImpl::onCoworkBtnShowChanged(bool show)
{
    // Stored even when there is no button yet, and before the page narrows the value.
    saveCoworkDockPanelShow(show);
    if (!m_pCoworkPanelBtn)
        return;
    const bool visible = show && isDocumentTabCurrent(this);
    // Equal values mean that a change is due: a button that should be visible is hidden, or one
    // that should be hidden is not.
    if (visible == m_pCoworkPanelBtn->isHidden()) {
        m_pCoworkPanelBtn->setVisible(visible);
        setEntryVisible(this, coworkDockPanelId(), visible);
    }
}

void ZDrovTabBarImpl::onOmbrelBtnShowChanged(bool show)
{
    // While documents are compared, a request to show the entry counts as a request to hide it.
    const bool visible = show && !m_docCompareMode;
    // A button already in the wanted state ends the call here, so a repeated signal neither writes
    // the flag nor posts the show event again.
    if (!m_pOmbrelPanelBtn || visible != m_pOmbrelPanelBtn->isHidden())
        return;
    m_pOmbrelPanelBtn->setVisible(visible);
    saveOmbrelDockPanelShow(visible);
    setEntryVisible(this, ombrelDockPanelId(), visible);
    if (ZOmbrelDockPanelProxy *proxy = visible ? ZOmbrelDockPanelProxy::instance() : nullptr)
        proxy->postOmbrelShowEvent();
}

// Answers a change of a panel's entry that is reported by its id. The matching button follows, and
// the flag is stored only if the button really changed.
void ZDrovTabBarImpl::onDockPanelEntryVisibilityChanged(const QString &panelId, bool visible)
{
    ZPerfScope perf("ZDrovTabBarImpl::onDockPanelEntryVisibilityChanged");
    if (panelId.isEmpty())
        return;
    // A button's own state counts: in a window that is not shown yet, every button reads as invisible.
    const auto follow = [&](QAbstractButton *button) {
        const bool changed = button && button->isHidden() == visible;
        if (changed)
            button->setVisible(visible);
        return changed;
    };
    if (panelId == dockPanelIdFromType(WebIMPanel)) {
        follow(m_pWebIMDockPanelBtn);
    } else if (panelId == dockPanelIdFromType(MsgCenterPanel)) {
        // This bar has no bell.
    } else if (panelId == dockPanelIdFromType(OmbrelPanel)) {
        if (follow(m_pOmbrelPanelBtn))
            saveOmbrelDockPanelShow(visible);
    } else if (panelId == dockPanelIdFromType(CoworkPanel) && m_pCoworkPanelBtn) {
        // The narrowed value also reaches the utility at the end, so a request to show this entry
        // over a page that is not a document is passed on as hidden.
        visible = visible && isDocumentTabCurrent(this);
        if (follow(m_pCoworkPanelBtn))
            saveCoworkDockPanelShow(visible);
    }
    // Passed on for ids without a button here as well, so that the utility's record stays
    // complete.
    setEntryVisible(this, panelId, visible);
}

void ZDrovTabBarImpl::onDockContainerVisibilityChanged(bool visible)
{
    // Only closing matters: with the container gone no panel is open, so a button must not go on
    // looking pressed.
    if (visible)
        return;
    for (QAbstractButton *entry : {m_pWebIMDockPanelBtn, m_pMsgCenterBtn}) {
        // The cast gives null for a button that was never created, and the check below skips it.
        auto *button = qobject_cast<ZLiteButton *>(entry);
        if (button && button->hasClickingStyle())
            button->setClickingStyle(false);
    }
}

void ZDrovTabBarImpl::onClearEnterRedPoint()
{
    if (m_pMsgCenterBtn)
        m_pMsgCenterBtn->setIcon(ZDrawHelper::loadIcon("bell_zd", this));
}

void ZDrovTabBarImpl::onShowCoworkPanel(bool)
{
    // The cast also covers a missing button, as a null pointer stays null.
    auto *button = qobject_cast<EntryButton *>(m_pCoworkPanelBtn);
    if (!button || !drovApp)
        return;
    click::toggle(button, click::Cowork, dockPanelUtility(this));
    button->setIcon(ZDrawHelper::loadIcon(CoworkIcon, this));
}

void ZDrovTabBarImpl::onShowOmbrelPanel(bool)
{
    auto *button = qobject_cast<EntryButton *>(m_pOmbrelPanelBtn);
    if (!button || !drovApp)
        return;
    click::toggle(button, click::Ombrel, dockPanelUtility(this));
    button->setIcon(ZDrawHelper::loadIcon(OmbrelIcon, this));
    // The click is reported after the toggle, and only if the proxy exists.
    if (ZOmbrelDockPanelProxy *proxy = ZOmbrelDockPanelProxy::instance())
        proxy->postOmbrelEntryClickEvent();
}

void ZDrovTabBarImpl::onShowWebIMDockPanel(bool)
{
    auto *button = qobject_cast<EntryButton *>(m_pWebIMDockPanelBtn);
    if (!button || !drovApp)
        return;
    ZDrovDockPanelUtility *utility = dockPanelUtility(this);
    if (!utility) {
        // With no utility there is no panel to switch, so the click only flips the button's look
        // and no event is posted.
        button->setClickingStyle(!button->hasClickingStyle());
        return;
    }
    // A button that does not look pressed is about to open its panel. This is read ahead of the
    // toggle, so that the event describes what the click asks for.
    const bool open = !button->hasClickingStyle();
    const ZDrovTab *tab = currentTab();
    // Without a current tab the event carries a null page.
    utility->postDockEntryClickEvent(WebIMPanel, tab ? tab->subPage() : nullptr, open, click::webIMClickFields(button));
    click::toggle(button, click::WebIM, utility, click::webIMParams());
}

void ZDrovTabBarImpl::onShowMessageCenterDockPanel(bool)
{
    // The bar has no bell whose panel it would open.
}

void ZDrovTabBarImpl::onMsgCenterV2SwitchChanged(bool on)
{
    ZxLoggerLite::writeInfo(
        MsgCenterLogTag,
        QString("%1, msg center switch change to %2").arg("ZDrovTabBarImpl::onMsgCenterV2SwitchChanged").arg(on));
    updateMsgCenterBtnVisibility();
}

void ZDrovTabBarImpl::onMsgIconEnableChanged(bool on)
{
    ZxLoggerLite::writeInfo(MsgCenterLogTag, QString("%1, %2").arg("ZDrovTabBarImpl::onMsgIconEnableChanged").arg(on));
    updateMsgCenterBtnVisibility();
}

void ZDrovTabBarImpl::onMsgIconPointEnableChanged(bool on)
{
    // The red point has no button to sit on in this bar, so the change is only logged.
    ZxLoggerLite::writeInfo(MsgCenterLogTag,
                            QString("%1, %2").arg("ZDrovTabBarImpl::onMsgIconPointEnableChanged").arg(on));
}

void ZDrovTabBarImpl::onUnshownMsgFlagChanged(bool on)
{
    ZxLoggerLite::writeInfo(MsgCenterLogTag, QString("%1, %2").arg("ZDrovTabBarImpl::onUnshownMsgFlagChanged").arg(on));
}

void ZDrovTabBarImpl::updateMsgCenterBtnVisibility()
{
    // The classic bar builds no bell, so there is nothing to show or hide.
}

// Entering the mode hides the entry whatever its proxy says; leaving it asks the proxy and the
// dock container again instead of restoring the earlier state. The stored flag and the utility are
// left untouched.
void ZDrovTabBarImpl::setDocCompareMode(bool on)
{
    m_docCompareMode = on;
    if (m_pOmbrelPanelBtn)
        m_pOmbrelPanelBtn->setVisible(!on && isOmbrelEntryAllowed());
}

void ZDrovTabBarImpl::saveCoworkDockPanelShow(bool show)
{
    saveDockPanelShow(CoworkShowKey, show);
}

void ZDrovTabBarImpl::saveOmbrelDockPanelShow(bool show)
{
    saveDockPanelShow(OmbrelShowKey, show);
}
