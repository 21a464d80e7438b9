/*
 * Reacts to the account area: it opens the menus, panels and pay window behind the account items
 * and reports what the user did with the reminder. The widgets come from the layout's items and
 * the services from drovApp, and most slots return early when one they need is absent. Reminder
 * clicks pass through onClickMemberRemindWidget(), which opens a link or the pay window, then
 * posts a statistics event and marks the message as read. The temporary login menu is built on
 * demand and removed again once an account is logged in.
 */
#include "zdrovheaderbar.h"
#include "zdrovheaderbarlayout.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zlitestyle.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "headeravatar/badge/zdrovmemberbadgewidget.h"
#include "headeravatar/badge/zdrovquorvinbadgehandler.h"
#include "headeravatar/menus/zdrovtemploginmenu.h"
#include "headeravatar/menus/zdrovtemploginwidget.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "headeravatar/panels/zdrovbadgepanelproxy.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "headeravatar/remind/zdrovunreadmessagehandler.h"

namespace {

constexpr char PanelSource[] = "title";
constexpr char TempLoginAdvance[] = "TempLoginAdvance";
// Gap between the button and its menu, before DPI scaling.
constexpr int MenuDrop = 8;

// The remind data's "mode": what a click on the reminder opens.
enum RemindMode { RemindModeNone = 0, RemindModeLink = 1, RemindModePay = 2 };

struct MembershipRow
{
    bool (*matches)(int type);
    const char *label;
};

// The first matching row wins, so the row for both memberships must stand before the two single
// ones. A type that is both would otherwise end at "ardovip" and never be reported as
// "ardoplexavip".
const MembershipRow MembershipRows[] = {
    {&ZDrovCloudSvrProxy::isVipTypeNomal, "registered"},
    {&ZDrovCloudSvrProxy::isVipTypeSVip, "svip"},
    {[](int type) { return ZDrovCloudSvrProxy::isVipTypeArdoVip(type) && ZDrovCloudSvrProxy::isVipTypePlexa(type); },
     "ardoplexavip"},
    {&ZDrovCloudSvrProxy::isVipTypeArdoVip, "ardovip"},
    {&ZDrovCloudSvrProxy::isVipTypePlexa, "plexavip"},
};

} // namespace

void ZDrovHeaderBar::onShowTempMenu()
{
    ZDrovTempLoginWidget *button = m_layout->items().tempLogin;
    if (!button)
        return;
    // The menu is built on first use and kept. It is built anew after updateTempLoginMenu() has
    // deleted it, as the QPointer is null then.
    if (!m_tempLoginMenu) {
        m_tempLoginMenu = new ZDrovTempLoginMenu(this);
        m_tempLoginMenu->setProperty("qtspyName", "ZDrovTempLoginMenu");
        m_tempLoginMenu->setEntryWidget(button);
    }
    // Starting from the button's bottom right corner and going back by the menu's width lines up
    // their right edges. With the corner at x 900 and a menu 240 wide, the menu opens at x 660.
    const QPoint corner = button->mapToGlobal(button->rect().bottomRight());
    const QPoint position =
        corner - QPoint(m_tempLoginMenu->sizeHint().width(), 0) + ZLiteStyle::dpiScaledPoint(0, MenuDrop);
    m_tempLoginMenu->popup(position, QRect(button->mapToGlobal(QPoint()), button->size()));
}

void ZDrovHeaderBar::onClickMemberRemindWidget(const QJsonObject &data, const QString &action)
{
    ZDrovMemberRemindWidget *remind = m_layout->items().remind;
    // No data at all leads to the pay window, whereas data without a "mode" counts as
    // RemindModeNone and opens nothing.
    if (data.isEmpty()) {
        showPayWindow();
    } else {
        const QString url = data.value("url").toString();
        const int mode = data.value("mode").toInt(RemindModeNone);
        if (mode == RemindModeLink && remind)
            remind->openHttpUrlInNewTab(url);
        else if (mode == RemindModePay)
            showPayWindow();
    }
    // Runs whatever was opened above, so a click that opens nothing is still reported and still
    // marks the message as read.
    sendMemberRemindInfo(action);
    emit markRemindMessageRead();
}

void ZDrovHeaderBar::showPayWindow()
{
    ZDrovMemberRemindWidget *remind = m_layout->items().remind;
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    // The reminder is needed as well as the service, because the whole query is built from its
    // values.
    if (!cloud || !remind)
        return;
    const QString query = remind->pcCs() + "&payconfig=" + remind->payConfigOrUnknown()
                          + "&position=" + remind->tipsPosition() + "&component=" + remind->payWindowSource();
    cloud->showPayWindow(query, QString(), true, this);
}

void ZDrovHeaderBar::onEnterMemberRemindWidget()
{
    ZDrovAccountPanelProxy::getInstance()->showAccountPanel(m_layout->items().remind, PanelSource);
    sendMemberRemindInfo("hover_tips");
}

void ZDrovHeaderBar::onShowMemberRemindWidget()
{
    sendMemberRemindInfo("show_tips");
}

// Empty when there is no cloud service or no row matches; sendMemberRemindInfo() then posts
// nothing.
QString ZDrovHeaderBar::getMembershipType() const
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (!cloud)
        return {};
    const int type = cloud->getVipType();
    for (const MembershipRow &row : MembershipRows) {
        if (row.matches(type))
            return QString::fromLatin1(row.label);
    }
    return {};
}

void ZDrovHeaderBar::sendMemberRemindInfo(const QString &action)
{
    const QString membership = getMembershipType();
    if (membership.isEmpty())
        return;
    const ZDrovMemberRemindWidget *remind = m_layout->items().remind;
    // An action that contains "click_tips" is sent with the tips type "tips" and others with
    // "hover_tips", so "show_tips" goes out as "hover_tips".
    dozovov::postEvent("vas_profile_popup",
                       {{"user_action", action},
                        {"tips_type", action.contains(QLatin1String("click_tips")) ? "tips" : "hover_tips"},
                        {"type", memberRemindUnusedValue()},
                        {"source", remind ? remind->componentOfPage() : QString()},
                        {"membership", membership},
                        {"category", remind ? remind->category() : QString()},
                        {"buss_type", remind ? remind->bussType() : QString()}});
}

void ZDrovHeaderBar::onUpdateLayout()
{
    // The reminder takes its new content before the layout is updated, so that the layout works
    // with the current state of the item.
    if (ZDrovMemberRemindWidget *remind = m_layout->items().remind) {
        const ZDrovUnReadMessageHandler *messages = ZDrovUnReadMessageHandler::instance();
        remind->updateRemindInfo(messages->remindValue(), messages->remindJson());
        remind->setBussType(messages->bussType());
    }
    m_layout->update();
}

void ZDrovHeaderBar::onEnterHeaderavatarShowAccountPanel()
{
    if (drovApp && drovApp->isOpenPreviewInShellless())
        return;
    // The badge panel goes first so that the two panels do not stand open over each other;
    // onShowBadgePanel() does the same the other way round.
    ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
    ZDrovAccountPanelProxy::getInstance()->showAccountPanel(headerAvatar(), PanelSource);
}

void ZDrovHeaderBar::onShowBadgePanel(QWidget *anchor)
{
    ZDrovAccountPanelProxy::getInstance()->hideAccountPanel();
    ZDrovBadgePanelProxy::getInstance()->showBadgePanel(anchor, PanelSource);
}

void ZDrovHeaderBar::onShowOldPanel(QWidget *anchor)
{
    ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
    ZDrovAccountPanelProxy::getInstance()->showAccountPanel(anchor, PanelSource);
}

void ZDrovHeaderBar::onQuorvinConfigUpdated()
{
    ZDrovQuorvinBadgeHandler *handler = drovApp ? drovApp->getQuorvinBadgeHandler() : nullptr;
    ZDrovMemberBadgeWidget *badge = m_layout->items().badge;
    // This slot also runs directly from createBadge(), which therefore stores the badge in the
    // items beforehand.
    if (!handler || !badge)
        return;
    badge->updateBadgeConfig(handler->getBadgeConfig(), handler->getStartpageConfig().iconList,
                             handler->getSwitchConfig());
}

void ZDrovHeaderBar::onCurrentAccountChanged()
{
    updateTempLoginMenu();
}

void ZDrovHeaderBar::updateTempLoginMenu()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    if (!sdk || !sdk->isEnable(TempLoginAdvance) || !m_tempLoginMenu)
        return;
    const zacctoutsdk::IAccount *account = sdk->getAccount();
    // As long as nobody is logged in the menu still has a use and is kept.
    if (!account || !account->isLogined())
        return;
    m_tempLoginMenu->close();
    // Deleting the menu sets the QPointer to null, which is how onShowTempMenu() knows to build a
    // new one.
    delete m_tempLoginMenu;
}
