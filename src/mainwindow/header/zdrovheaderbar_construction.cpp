/*
 * Builds the bar's widgets and wires them to the application's services. Each create step makes a
 * child of the bar and stores it in the layout's items, through which the layout and the bar's
 * slots reach it later. Some parts depend on the edition or on switches, so their items can stay
 * unset. Once the widgets exist, the constructor adds the separators, the focus chain and the
 * window's event filter, and finally connects the account signals to the bar and its layout.
 */
#include "zdrovheaderbar.h"

#include "app/zdrovapplication.h"
#include "cloud/messages/zmessagecenterproxy.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/edition.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/widgets/zseparatorline.h"
#include "headeravatar/badge/zdrovquorvinbadgehandler.h"
#include "headeravatar/remind/zdrovunreadmessagehandler.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "remoteswitchwatch.h"
#include "startup/core/zdrovstartup.h"
#include "tabbar/classic/zdrovtabbarimpl.h"
#include "tabbar/core/zdrovtabbar2024.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovheaderbarlayout.h"
#include "zdrovheaderbarshadowlinewidget.h"
#include "zrt/zcmc.h"
#include "zwindowmultititlebuttongroup.h"

namespace {

constexpr int InitialSpacing = 10;
constexpr int FatStartMargin = 8;
constexpr int SeparatorHeight = 20;
constexpr int BadgeSeparatorHeight = 16;
constexpr int CreateUpgradeButtonMessage = 527;

// The layout takes an account item into use once it has something to show.
template <class Item>
Item *createAccountItem(QWidget *parent)
{
    // The wrapper enters the item in the registry of collapsable widgets; the parent owns the item
    // itself.
    auto *item = new ZDrovCollapsableWidget<Item>(parent);
    item->setCollapsableEnabled(false);
    // hide() ends in the wrapper's setVisible(false). While collapsing is on, this records that
    // the item is not wanted, so a later expand() does not bring it up by itself.
    item->hide();
    return item;
}

QWidget *requestUpgradeButton(QWidget *parent)
{
    ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr;
    if (!strategy)
        return nullptr;
    // drovApp needs no check here, because the strategy proxy above could only come from it.
    const ZDrovStartup *startup = drovApp->startupInfo();
    const QVariantMap params{{"from", "base"}, {"needOpenFile", startup && startup->isNeedOpenFile()}};
    QWidget *button = nullptr;
    // The button is asked for by message number and named argument types. QReturnArgument lets the
    // call write its result into button, which is used only if Invoke() reports success.
    const bool answered = strategy->Invoke(CreateUpgradeButtonMessage, QReturnArgument<QWidget *>("QWidget*", button),
                                           QArgument<QWidget *>("QWidget*", parent),
                                           QArgument<QVariantMap>("const QVariantMap&", params));
    return answered ? button : nullptr;
}

} // namespace

ZDrovHeaderBar::ZDrovHeaderBar(QWidget *parent, ZDrovCentralArea *centralArea)
    : ZDrovHeaderBarBase(parent, centralArea, TabbedHeaderBar)
    , m_layout(new ZDrovHeaderBarLayout(this))
{
    ZPerfScope perf("ZDrovHeaderBar::ZDrovHeaderBar");
    setProperty("qtspyName", "docTabbar");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchRemoteHeaderSwitches(this);

    // The order matters. The avatar and the shadow line are connected to m_tabBar, so the tab bar
    // comes first. The badge connects to the avatar if there is one, so it comes after it. The
    // focus chain further down needs rightCorner(), which createCaptionButtons() sets.
    createTabBar();
    createCaptionButtons();
    createAvatar();
    createRemindWidget();
    createUpgradeButton();
    createTempLoginButton();
    createBadge();

    ZDrovHeaderBarLayout::Items &items = m_layout->items();
    // The fat tab bar gets a margin at its start and may keep room for the avatar, while the other
    // form gets two separators. captionSeparator is created only in the second case, which is why
    // setSingleLine() checks it before use.
    if (ZDrovUtils::usingFatTabBar()) {
        setContentsMargins(ZRTLHelper::toVisualMargins(ZLiteStyle::dpiScaledMargins(FatStartMargin, 0, 0, 0)));
        m_layout->setReserveAvatarSpace(ZDrovUtils::tabBar202308PatchEnabled());
    } else {
        items.accountSeparator = createSeparatorLine(SeparatorHeight);
        items.captionSeparator = createSeparatorLine(SeparatorHeight);
    }
    items.shadowLine = new ZDrovHeaderBarShadowLineWidget(this, m_tabBar);
    // A starting value; setSingleLine() replaces it with the style's metric when the form changes.
    m_layout->setSpacing(ZLiteStyle::scaled(InitialSpacing));

    auto *focusChain = new ZTabFocusChain(this);
    focusChain->setNavigationRegion(areaName());
    // The account area's controls in the order in which they stand: the badge before the avatar, then the reminder and
    // the temporary login, each of which opens what it offers on the keys as on the pointer.
    focusChain->add({m_tabBar, items.badge, headerAvatar(), items.remind, items.tempLogin, rightCorner()});

    // eventFilter() learns from this window when it is maximised or restored. Without a parent no
    // filter is installed, and the bar does not follow the window by itself.
    if (parent)
        parent->window()->installEventFilter(this);
    connect(centralArea, &ZDrovCentralArea::currentPageChanged, m_layout,
            &ZDrovHeaderBarLayout::on_centralArea_pageChanged);
    connectAccountServices();
    ZMessagecenterProxy::instance();
}

void ZDrovHeaderBar::createTabBar()
{
    ZDrovCentralSubPages *subPages = getDrovCentralArea()->subPages();
    // Both classes are used through the ZDrovTabBar interface from here on, so the choice matters
    // only at this point.
    if (ZDrovUtils::isTabBar2024Enabled())
        m_tabBar = new ZDrovTabBar2024(this, subPages, Qt::Horizontal);
    else
        m_tabBar = new ZDrovTabBarImpl(this, subPages);
    m_layout->items().tabBar = m_tabBar;
    // The background is clipped around the active tab, so a change of tab calls for a repaint of
    // the whole bar. update() has several overloads, and qOverload<> picks the one without
    // arguments.
    connect(m_tabBar, &ZDrovTabBar::currentTabChanged, this, qOverload<>(&QWidget::update));
    // Forwarded as the bar's own close signal, so whoever listens to the close button also hears
    // of this.
    connect(m_tabBar, &ZDrovTabBar::tabWithoutDoc, this, &ZDrovHeaderBar::closeBtnClicked);
}

void ZDrovHeaderBar::createCaptionButtons()
{
    using Group = ZDrovWindowTitleButtonGroup;
    auto *buttons = new ZWindowMultiTitleButtonGroup(this);
    setRightCorner(buttons);
    m_layout->items().captionButtons = buttons;
    // The bar does not act on the buttons itself; it passes their signals on as its own.
    connect(buttons, &Group::minBtnClicked, this, &ZDrovHeaderBar::minBtnClicked);
    connect(buttons, &Group::restoreMaxBtnClicked, this, &ZDrovHeaderBar::restoreMaxBtnClicked);
    connect(buttons, &Group::closeBtnClicked, this, &ZDrovHeaderBar::closeBtnClicked);
    connect(buttons, &Group::closeBtnStateChanged, this, &ZDrovHeaderBar::closeBtnStateChanged);
}

void ZDrovHeaderBar::createAvatar()
{
    // Without the account switch, or where FeatureV7Cloud is supported, there is no avatar. Code
    // that uses headerAvatar() or items.avatar has to allow for null.
    if (!zrt::zcmc::enable("Account") || dozovov::isSupported(dozovov::FeatureV7Cloud))
        return;
    auto *avatar = new ZDrovHeaderAvatar(this);
    avatar->setProperty("qtspyName", "DrovHeaderAvatar");
    m_layout->items().avatar = avatar;
    // At the front of the registry the avatar is given up late when room is short and comes back
    // early.
    ZDrovCollapsableStaticPrivate::moveCollapsableToFront(avatar);
    connect(avatar, &ZDrovHeaderAvatar::enterHeaderavatarShowAccountPanel, this,
            &ZDrovHeaderBar::onEnterHeaderavatarShowAccountPanel);
    connect(avatar, &ZDrovHeaderAvatar::userNameVisible, m_tabBar, &ZDrovTabBar::userNameVisible);
}

void ZDrovHeaderBar::createRemindWidget()
{
    auto *remind = createAccountItem<ZDrovMemberRemindWidget>(this);
    m_layout->items().remind = remind;

    ZLumoIpcLoginCache login;
    if (drovApp && drovApp->cloudService())
        drovApp->cloudService()->getUserLoginInfo(&login);
    // Only a lasting login takes over the reminder data at once. In other cases the reminder stays
    // without it until onUpdateLayout() runs.
    if (login.isLogined && login.loginMode == ZLumoIpcLoginCache::LastingLogin) {
        const ZDrovUnReadMessageHandler *messages = ZDrovUnReadMessageHandler::instance();
        remind->updateRemindInfo(messages->remindValue(), messages->remindJson());
    }
    connect(remind, &ZDrovMemberRemindWidget::clickMemberRemindWidget, this,
            &ZDrovHeaderBar::onClickMemberRemindWidget);
    connect(remind, &ZDrovMemberRemindWidget::enterMemberRemindWidget, this,
            &ZDrovHeaderBar::onEnterMemberRemindWidget);
    connect(remind, &ZDrovMemberRemindWidget::showMemberRemindWidget, this, &ZDrovHeaderBar::onShowMemberRemindWidget);
}

void ZDrovHeaderBar::createUpgradeButton()
{
    // An edition without this feature gets neither the button nor its separators. With the
    // feature, the separators are created even if no button was delivered.
    if (!zrt::zcmc::support("ShowUpgradeInDrovHeaderBar"))
        return;
    ZDrovHeaderBarLayout::Items &items = m_layout->items();
    items.upgradeButton = requestUpgradeButton(this);
    // The button arrives as a plain QWidget, whose own signal is not known at compile time, so it
    // is connected by its text signature.
    if (items.upgradeButton)
        dozovov::connectByName(items.upgradeButton, SIGNAL(sigVisibleChanged(bool)), this,
                               SLOT(onHeaderUpgradeVisible(bool)));
    items.upgradeSeparator = createSeparatorLine(SeparatorHeight);
    items.singleLineUpgradeSeparator = createSeparatorLine(SeparatorHeight);
    // The button may have been shown before the connection existed, so its state is applied once
    // by hand. isVisibleTo() gives the right answer even though the bar itself is not on screen
    // yet, when isVisible() would still be false.
    onHeaderUpgradeVisible(items.upgradeButton && items.upgradeButton->isVisibleTo(this));
}

void ZDrovHeaderBar::createTempLoginButton()
{
    auto *button = createAccountItem<ZDrovTempLoginWidget>(this);
    button->setProperty("qtspyName", "ZDrovTempLoginWidget");
    m_layout->items().tempLogin = button;
    connect(button, &ZDrovTempLoginWidget::sig_showMenu, this, &ZDrovHeaderBar::onShowTempMenu);
    connect(button, &ZDrovTempLoginWidget::clicked, this, &ZDrovHeaderBar::onShowTempMenu);
    // Called by hand once, so that the layout takes the new button into account without waiting
    // for the next userInfoChanged signal.
    m_layout->onUserInfoChanged();
}

void ZDrovHeaderBar::createBadge()
{
    auto *badge = createAccountItem<ZDrovMemberBadgeWidget>(this);
    badge->setProperty("qtspyName", "DrovMemberBadge");
    ZDrovHeaderBarLayout::Items &items = m_layout->items();
    items.badge = badge;
    items.badgeSeparator = createSeparatorLine(BadgeSeparatorHeight);
    items.badgeSeparator->hide();

    using Badge = ZDrovMemberBadgeWidget;
    connect(badge, &Badge::requestShowBadgePanel, this, &ZDrovHeaderBar::onShowBadgePanel);
    connect(badge, &Badge::requestShowOldPanel, this, &ZDrovHeaderBar::onShowOldPanel);
    connect(badge, &Badge::badgeVisibilityChanged, m_layout, &QLayout::update);
    // Connected only where createAvatar() has made an avatar.
    if (items.avatar)
        connect(badge, &Badge::badgeVisibilityChanged, items.avatar, &ZDrovHeaderAvatar::onBadgeVisibilityChanged);

    if (const ZDrovQuorvinBadgeHandler *handler = drovApp ? drovApp->getQuorvinBadgeHandler() : nullptr) {
        connect(handler, &ZDrovQuorvinBadgeHandler::configUpdated, this, &ZDrovHeaderBar::onQuorvinConfigUpdated);
        // If the configuration was complete before the connection above, its signal has already
        // passed, so the slot is called directly.
        if (handler->isInitConfigFinished())
            onQuorvinConfigUpdated();
    }
}

void ZDrovHeaderBar::connectAccountServices()
{
    const ZDrovUnReadMessageHandler *messages = ZDrovUnReadMessageHandler::instance();
    connect(messages, &ZDrovUnReadMessageHandler::updateLayout, this, &ZDrovHeaderBar::onUpdateLayout);
    connect(this, &ZDrovHeaderBar::markRemindMessageRead, messages,
            &ZDrovUnReadMessageHandler::onMarkRemindMessageRead);
    // The message handler is connected even without an application object; only the services below
    // depend on it.
    if (!drovApp)
        return;
    if (const auto *sdk = drovApp->getAccountSDK())
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::currentAccountChanged, this,
                &ZDrovHeaderBar::onCurrentAccountChanged);
    if (const ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        // Login and user changes go straight to the layout, while a change of account goes to the
        // bar, which may have to remove its temporary login menu.
        connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, m_layout, &ZDrovHeaderBarLayout::onLoginStatusChanged);
        connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, m_layout, &ZDrovHeaderBarLayout::onUserInfoChanged);
    }
}

QWidget *ZDrovHeaderBar::createSeparatorLine(int height)
{
    auto *line = new ZSeparatorLine(this, Qt::Vertical);
    // The line carries the bar's class name for the theme instead of its own.
    line->setProperty(ZDrawHelper::ObjectThemeClassName, metaObject()->className());
    // The height is passed in unscaled, and both sides are scaled here.
    line->setFixedSize(ZLiteStyle::scaled(1), ZLiteStyle::scaled(height));
    return line;
}
