#include "zdrovmemberbadgewidget.h"

#include "app/zdrovapplication.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/privilege/zprivilegeresource.h"
#include "dozovov/theme/zlitestyle.h"
#include "headeravatar/panels/zdrovbadgepanelproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "update/helper/openurlasync.h"
#include "zrt/desktoplinks.h"
#include "zrt/zprocess.h"

#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <utility>

namespace {

constexpr char Subscriber[] = "drovheaderbadge";
constexpr int HoverDelayMs = 200;
constexpr int BadgeSize = 24;
constexpr int IconSize = 16;
constexpr char StartpageScene[] = "zstartpage";
constexpr char TitleScene[] = "title";
// Values of an entry's "jump_type".
constexpr int EntryJumpLink = 1;
constexpr int EntryJumpPay = 2;

zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    return drovApp ? drovApp->getAccountSDK() : nullptr;
}

ZDrovQuorvinBadgeHandler *badgeHandler()
{
    return drovApp ? drovApp->getQuorvinBadgeHandler() : nullptr;
}

// A personal account has the company id 0.
bool isPersonalAccount()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account && account->companyId().toLongLong() == 0;
}

} // namespace

ZDrovMemberBadgeWidget::ZDrovMemberBadgeWidget(QWidget *parent)
    : ZLiteButton(parent, LargeSize)
    , m_hoverTimer(new QTimer(this))
{
    const int side = int(ZLiteStyle::dpiScaled(BadgeSize));
    const int icon = int(ZLiteStyle::dpiScaled(IconSize));
    setFixedSize(side, side);
    setIconSize(QSize(icon, icon));
    setCursor(Qt::PointingHandCursor);
    // It takes the keys where the header's other controls do, with the keyboard aid.
    setFocusPolicy(dozovov::isAccessibilityKeyboardEnabled() ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleName(tr("Membership"));
    hide();
    connect(this, &ZLiteButton::clicked, this, &ZDrovMemberBadgeWidget::onBadgeClicked);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(HoverDelayMs);
    connect(m_hoverTimer, &QTimer::timeout, this, &ZDrovMemberBadgeWidget::onHoverTimeout);
    connectAccountSignals();
}

bool ZDrovMemberBadgeWidget::isBadgeVisible() const
{
    return m_badgeVisible;
}

QSize ZDrovMemberBadgeWidget::sizeHint() const
{
    const int side = int(ZLiteStyle::dpiScaled(BadgeSize));
    return QSize(side, side);
}

void ZDrovMemberBadgeWidget::setAtStartPage(bool atStartPage)
{
    if (m_atStartPage == atStartPage)
        return;
    m_atStartPage = atStartPage;
    updateActiveConfig();
}

void ZDrovMemberBadgeWidget::updateBadgeConfig(const QJsonValue &titleIcons, const QJsonValue &startPageIcons,
                                               const BadgeSwitchConfig &switches)
{
    m_switches = switches;
    m_titleList = titleIcons;
    m_startPageList = startPageIcons;
    updateActiveConfig();
}

void ZDrovMemberBadgeWidget::connectAccountSignals()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    if (!sdk)
        return;
    const QString key = QString::fromLatin1(Subscriber);
    const char *slot = SLOT(onAccountStatusChanged());
    sdk->connectToLoginInfoChanged(key, this, slot);
    sdk->connectToMemberInfoChanged(key, this, slot);
    sdk->connectToOffline(key, this, slot);
    sdk->connectToOnline(key, this, slot);
    using Sdk = zacctoutsdk::ZAccountSdkProxy;
    connect(sdk, &Sdk::accountInfoReady, this, &ZDrovMemberBadgeWidget::onAccountStatusChanged);
    connect(sdk, &Sdk::currentAccountChanged, this, &ZDrovMemberBadgeWidget::onAccountStatusChanged);
    QTimer::singleShot(0, this, &ZDrovMemberBadgeWidget::onAccountStatusChanged);
}

bool ZDrovMemberBadgeWidget::isAccountLoggedIn() const
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account || !account->isLogined())
        return false;
    return !sdk->isSwitching() || account->isInfoReady();
}

QJsonArray ZDrovMemberBadgeWidget::activeList() const
{
    return (m_atStartPage ? m_startPageList : m_titleList).toArray();
}

QString ZDrovMemberBadgeWidget::scene() const
{
    return QString::fromLatin1(m_atStartPage ? StartpageScene : TitleScene);
}

void ZDrovMemberBadgeWidget::refreshVisibility()
{
    const bool wanted =
        isAccountLoggedIn() && m_iconLoaded && isPersonalAccount() && (m_atStartPage || m_switches.titleSwitch);
    updateBadgeVisibility(wanted);
}

void ZDrovMemberBadgeWidget::updateBadgeVisibility(bool visible)
{
    if (visible == m_badgeVisible)
        return;
    m_badgeVisible = visible;
    setVisible(visible);
    emit badgeVisibilityChanged(visible);
    if (visible)
        if (ZDrovQuorvinBadgeHandler *handler = badgeHandler())
            handler->postBadgeShowEvent(scene(), QString());
}

void ZDrovMemberBadgeWidget::updateActiveConfig()
{
    const QJsonArray list = activeList();
    const QJsonObject entry = list.isEmpty() ? QJsonObject() : list.first().toObject();
    const QString name = entry.value(QStringLiteral("icon_name")).toString();
    if (name.isEmpty()) {
        m_iconLoaded = false;
        m_activeEntry = QJsonObject();
        m_jumpType = JumpNone;
    } else {
        m_activeEntry = entry;
        const int jump = entry.value(QStringLiteral("jump_type")).toVariant().toInt();
        if (jump == EntryJumpPay)
            m_jumpType = JumpPayWindow;
        else if (jump == EntryJumpLink)
            m_jumpType =
                entry.value(QStringLiteral("drovbrowser")).toVariant().toBool() ? JumpBrowserPage : JumpSystemBrowser;
        else
            m_jumpType = JumpNone;
        if (name != m_iconName) {
            setIcon(ZPrivilegeResource::getCommonIcon(name));
            m_iconName = name;
        }
        m_iconLoaded = !icon().isNull();
    }
    refreshVisibility();
}

void ZDrovMemberBadgeWidget::tryReloadBadgeIcon()
{
    const QJsonArray list = activeList();
    if (list.isEmpty())
        return;
    const QString name = list.first().toObject().value(QStringLiteral("icon_name")).toString();
    if (name.isEmpty() || (!icon().isNull() && name == m_iconName))
        return;
    setIcon(ZPrivilegeResource::getCommonIcon(name));
    m_iconName = icon().isNull() ? QString() : name;
}

void ZDrovMemberBadgeWidget::onAccountStatusChanged()
{
    m_hoverTimer->stop();
    const bool loggedIn = isAccountLoggedIn();
    if (!loggedIn) {
        m_iconName.clear();
        setIcon(QIcon());
        m_iconLoaded = false;
    } else {
        tryReloadBadgeIcon();
    }
    refreshVisibility();
    if (!loggedIn)
        ZDrovBadgePanelProxy::getInstance()->hideBadgePanel();
}

ZDrovMemberBadgeWidget::Panel ZDrovMemberBadgeWidget::panelForScene() const
{
    if (m_atStartPage)
        return m_switches.startpageNewPanel ? BadgePanel : OldPanel;
    if (m_switches.titleNewPanel)
        return BadgePanel;
    return m_switches.titleOldPanel ? OldPanel : NoPanel;
}

void ZDrovMemberBadgeWidget::requestPanel(Panel panel)
{
    if (panel == BadgePanel)
        emit requestShowBadgePanel(this);
    else if (panel == OldPanel)
        emit requestShowOldPanel(this);
}

void ZDrovMemberBadgeWidget::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    if (isAccountLoggedIn() && panelForScene() != NoPanel)
        m_hoverTimer->start();
}

void ZDrovMemberBadgeWidget::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
    m_hoverTimer->stop();
}

void ZDrovMemberBadgeWidget::onHoverTimeout()
{
    if (!isAccountLoggedIn() || !rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    requestPanel(panelForScene());
}

bool ZDrovMemberBadgeWidget::canAccessibleShowMenu() const
{
    return isAccountLoggedIn() && panelForScene() != NoPanel;
}

// A screen reader's user moves with the keys: the panel takes them, as it does from the keys themselves, and hands
// them back to the badge, from where they go on among the header's controls.
void ZDrovMemberBadgeWidget::accessibleShowMenu()
{
    if ((focusPolicy() & Qt::TabFocus) && !hasFocus()) {
        if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
            window->enableFocusNavigation(true);
        setFocus(Qt::OtherFocusReason);
    }
    showPanelByKeys();
}

bool ZDrovMemberBadgeWidget::canAccessiblePress() const
{
    return m_jumpType != JumpNone;
}

void ZDrovMemberBadgeWidget::accessiblePress()
{
    click();
}

void ZDrovMemberBadgeWidget::showPanelByKeys()
{
    m_hoverTimer->stop();
    const QPointer<ZDrovMemberBadgeWidget> self = this;
    setProperty(dozovov::KeyActivationProperty, true);
    requestPanel(panelForScene());
    if (self)
        setProperty(dozovov::KeyActivationProperty, false);
}

// Down opens what the hover opens, as it opens a menu; Enter and Space open it too where a click would open nothing.
void ZDrovMemberBadgeWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool activation = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat();
    // The panel that a Space opened took its release, which the badge has not seen: a later Space is a click's.
    if (!event->isAutoRepeat())
        m_spaceOpenedPanel = false;
    if (plain && (key == Qt::Key_Down || (activation && m_jumpType == JumpNone)) && canAccessibleShowMenu()) {
        event->accept();
        m_spaceOpenedPanel = key == Qt::Key_Space;
        showPanelByKeys();
        return;
    }
    ZLiteButton::keyPressEvent(event);
}

void ZDrovMemberBadgeWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && std::exchange(m_spaceOpenedPanel, false)) {
        event->accept();
        return;
    }
    ZLiteButton::keyReleaseEvent(event);
}

void ZDrovMemberBadgeWidget::onBadgeClicked()
{
    if (ZDrovQuorvinBadgeHandler *handler = badgeHandler())
        handler->postBadgeClickEvent(scene(), QString());
    switch (m_jumpType) {
    case JumpPayWindow:
        showPayWindow();
        break;
    case JumpBrowserPage:
        openDrovBrowser();
        break;
    case JumpSystemBrowser:
        openExternalBrowser();
        break;
    default:
        break;
    }
}

void ZDrovMemberBadgeWidget::openDrovBrowser()
{
    const QString link = m_activeEntry.value(QStringLiteral("link")).toString();
    // The link comes from the campaign's configuration: only a safe address opens.
    if (link.isEmpty() || !zrt::zsafe::ZProcess::checkUrl(link))
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (area)
        area->addBrowserPage(link, true, ZDrovPluginWidget::pageBrowser);
}

void ZDrovMemberBadgeWidget::openExternalBrowser()
{
    const QString link = m_activeEntry.value(QStringLiteral("link")).toString();
    // The desktop gets only what a browser page would load.
    if (const QUrl address = zrt::links::desktopAddress(QUrl(link, QUrl::StrictMode)); !address.isEmpty())
        openUrlAsync(address);
}

void ZDrovMemberBadgeWidget::showPayWindow()
{
    const QJsonObject params = m_activeEntry.value(QStringLiteral("url_params")).toObject();
    if (params.isEmpty())
        return;
    const QString csource = params.value(QStringLiteral("csource")).toString();
    if (csource.isEmpty())
        return;
    const QString payconfig = params.value(QStringLiteral("payconfig")).toString();
    const QString position = params.value(QStringLiteral("position")).toString();
    const QString component = params.value(QStringLiteral("component")).toString();
    const QString skuKey = params.value(QStringLiteral("sku_key")).toString();
    ZDrovQuorvinBadgeHandler *handler = badgeHandler();
    const QString mk = handler ? handler->getMkKey(false) : QString();

    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    zacctoutsdk::IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    zacctoutsdk::IUnifyVipDlgBuilder *builder = service ? service->unifyVipDlgBuilder() : nullptr;
    if (builder && builder->canOpenUnifyVipDlg()) {
        builder->setUpFirst(false);
        builder->setUpSecond(true);
        builder->setSource(csource);
        builder->setPosition(position);
        builder->setComponent(component);
        builder->addParameter(QStringLiteral("payconfig"), payconfig);
        builder->addBusinessParameter(QStringLiteral("mk_key"), mk);
        if (!skuKey.isEmpty())
            builder->addParameter(QStringLiteral("sku_key"), skuKey);
        if (QWidget *dialog = builder->buildDialog())
            dialog->show();
        return;
    }
    const QString business = QString::fromLatin1(
        QJsonDocument(QJsonObject{{QStringLiteral("mk_key"), mk}}).toJson(QJsonDocument::Compact).toBase64());
    const QString address = QStringLiteral("%1&payconfig=%2&position=%3&component=%4&biz_content=%5")
                                .arg(csource, payconfig, position, component, business);
    if (builder)
        builder->upgradeMember({{QStringLiteral("csource"), address}});
}
