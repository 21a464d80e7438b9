/*
 * Turns pointer, touch and keyboard input on the avatar into sign-in requests, page changes and
 * signals that ask for the account panel or the guest notice. Hovering starts one shared
 * single-shot timer, and its timeout picks the panel or the notice by the login state at that
 * moment. A release emits a signal, requests a login or starts that timer, depending on two
 * configuration modes, the login state and the kind of input. Keys and accessible presses emit the
 * same click signal as an ordinary release. The press flags must be kept in step across press,
 * move, release, hide and disable, so that an abandoned press does not click.
 */
#include "zdrovheaderavatar.h"

#include "avataraccount_p.h"
#include "zdrovheaderavatarconfig.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovstartpageproxysubpage.h"
#include "pages/plugin/zdrovpluginwidgetfactory.h"
#include "resourcemanagement/host/zdrovrodiwidgetmgr.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace {

using avataraccount::accountSdk;
using avataraccount::avatarAccount;
using avataraccount::Subscriber;

const QString MainMenuSource = QStringLiteral("main_menu");
// The module that serves the user centre's page.
const QString UserCentreModule = QStringLiteral("zusercenter");
// Serves both as the mark that finds an open login page again and as the type sent with the click
// statistics, so a change here affects both.
const QString LoginPageMark = QStringLiteral("mainframe_toprightcorner");
constexpr qint64 DelayProject = 60;
constexpr qint64 DelayModule = 63538;
constexpr int DefaultDelayMs = 150;
// Caps the delay taken from the style metric; a delay that comes with the watched data is not held
// to it.
constexpr int MaxStyleDelayMs = 1000;

bool accountLoggedIn()
{
    const zacctoutsdk::IAccount *account = avatarAccount();
    return account && account->isLogined();
}

zacctoutsdk::IUnreadMessageGuide *unreadMessageGuide()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    zacctoutsdk::IAccountService *service = sdk ? sdk->getAccountService() : nullptr;
    return service ? service->unreadMessageGuide() : nullptr;
}

void hideUnreadMessageGuide()
{
    zacctoutsdk::IUnreadMessageGuide *guide = unreadMessageGuide();
    if (guide && guide->isShowing())
        guide->hide({});
}

bool menuMode()
{
    return zrt::zcmc::boolValue("LoginConfig", "ShowLoginMenu");
}

// In this mode entering the avatar does nothing, and a mouse release takes over the hover's part
// by starting the delayed panel.
bool hoverLessMode()
{
    return zrt::zcmc::boolValue("CommercialCategory", "showLoginMenuWithoutEnter");
}

// An account is personal when its company id converts to 0. That covers "0", an empty or
// non-numeric id, and no account at all, while "123" makes it a company account.
bool personalAccount()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    const QString company = account ? account->companyId() : QString();
    return company.toLongLong() == 0;
}

bool mouseInput(const QWidget *widget)
{
    return ZLiteGestureSupport::currentInputMode(widget) == ZLiteGestureSupport::MouseInput;
}

// The user centre's page comes with its own module, which an installation may lack.
bool userCentreAvailable(const ZDrovCentralArea *pages)
{
    return pages->pageByType(ZDrovPluginWidget::pageUserCenter)
           || ZDrovPluginWidgetFactory::findPagePlugin(ZDrovPluginWidget::pageUserCenter)
           || zrt::hasLibrary(UserCentreModule);
}

// Auto-repeat is refused so that a held key activates once. The keypad modifier is tolerated
// because Enter on the numeric keypad carries it; with another modifier, such as Shift, the key
// goes to the base class.
bool isActivationKey(const QKeyEvent *event)
{
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat()
           && !(event->modifiers() & ~Qt::KeypadModifier);
}

// The setting is read once per process and kept, so a later change to it has no effect until a
// restart.
int defaultDelayMs()
{
    static const int delay =
        zrt::zcc::ZCCCommonSettings().value("accountpaneldelayshow_headerbar", DefaultDelayMs).toInt();
    return delay;
}

} // namespace

// The login state comes from the account SDK where that feature is supported, otherwise from the
// cloud service. Without an application object the user counts as a guest.
bool ZDrovHeaderAvatar::isHeaderAvatarLoggedIn() const
{
    if (!drovApp)
        return false;
    if (zrt::zcmc::support("AccountSDK"))
        return accountLoggedIn();
    const ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
    return cloud && cloud->isLogined();
}

void ZDrovHeaderAvatar::requestHeaderAvatarLogin()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    if (!sdk || accountLoggedIn())
        return;
    sdk->login({{"src", Subscriber},
                {"bizSrcDetail", "main_profile"},
                {"ostrelBiz", "public;topbar;portrait;signin;no_pay;"}});
}

// Must run once for an avatar: a second call would connect the timeout again, and one hover would
// then emit its signal twice.
void ZDrovHeaderAvatar::initDelayShowTimer()
{
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, &ZDrovHeaderAvatar::onDelayShow);
    // Gives the timer an interval before any data arrives; a new QTimer has interval 0, which the
    // hover code takes as "show at once".
    onVesquoDataArrived(DelayProject, DelayModule);
    if (ZLantrel *lantrel = ZLantrel::getInstance())
        lantrel->addWatch(DelayProject, DelayModule, this, &ZDrovHeaderAvatar::onVesquoDataArrived);
}

// Returns the delay in milliseconds, or the default when the module differs, the data is not ready
// or valid, or the value is not a whole number. For example, 200 gives 200, while 200.5 and the
// string "200" give the default. Zero and negative whole numbers pass through for the caller to
// replace.
int ZDrovHeaderAvatar::getDelayShowInterval(qint64 projectId, qint64 moduleId) const
{
    const int fallback = defaultDelayMs();
    const ZLantrel *lantrel = ZLantrel::getInstance();
    if (moduleId != DelayModule || !lantrel || !lantrel->hasInitFinished(projectId))
        return fallback;
    const ZLantrelDataPtr data = lantrel->getData(projectId, DelayModule);
    if (!data || !data->isValid())
        return fallback;
    const QJsonValue delay = data->items().value("delayshow");
    if (!delay.isDouble())
        return fallback;
    const double value = delay.toDouble();
    // Only a whole number of milliseconds counts.
    if (qAbs(value - qint64(value)) >= 1e-9)
        return fallback;
    return qRound(value);
}

void ZDrovHeaderAvatar::onVesquoDataArrived(qint64 projectId, qint64 moduleId)
{
    int interval = getDelayShowInterval(projectId, moduleId);
    // An interval below 1 hands the choice to the style, bounded to 0 to 1000: a metric of 1500
    // becomes 1000 and -1 becomes 0. A result of 0 makes the hover code skip the timer.
    if (interval < 1 && qApp && QApplication::style())
        interval = qBound(0, QApplication::style()->pixelMetric(QStyle::PixelMetric(ZDrovStyle::PM_DrovCustom1A)),
                          MaxStyleDelayMs);
    m_delayTimer.setInterval(interval);
}

// With no delay the signal goes out synchronously, without the checks that onDelayShow() makes.
// Otherwise a call during a running wait starts the wait afresh.
void ZDrovHeaderAvatar::delayShowAccountPanel()
{
    if (m_delayTimer.interval() < 1)
        emit enterHeaderavatarShowAccountPanel();
    else
        m_delayTimer.start();
}

// Shares the timer with delayShowAccountPanel(), so the two cannot be pending together. What
// finally shows is settled in onDelayShow(), not here: a guest who is signed in by the timeout
// gets the account panel.
void ZDrovHeaderAvatar::delayShowGuideNotice()
{
    if (m_delayTimer.interval() > 0)
        m_delayTimer.start();
    else
        emit showGuestNotice(true, false, false);
}

void ZDrovHeaderAvatar::onDelayShow()
{
    // The state may have changed during the wait, so the avatar must still be visible, enabled and
    // under the pointer. The real cursor position is asked for, since the hover flags depend on
    // which events arrived.
    if (!isVisible() || !isEnabled() || !rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    // accountLoggedIn() is also false without an SDK or an account, which would otherwise be taken
    // for a guest and show the notice.
    if (!accountSdk() || !avatarAccount())
        return;
    if (!accountLoggedIn())
        emit showGuestNotice(true, false, false);
    else
        emit enterHeaderavatarShowAccountPanel();
}

// Emits the point under the avatar's trailing corner in global coordinates. An avatar 40 wide and
// 30 high at global (1000, 10) gives (1040, 40) left to right and (1000, 40) right to left.
void ZDrovHeaderAvatar::emitShowAccountPanel()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    QPoint point = parent->mapToGlobal(pos());
    point.ry() += height();
    if (layoutDirection() == Qt::LeftToRight)
        point.rx() += width();
    emit clicked(point, QStringLiteral("|detailLoginSrc:main_profile"));
}

void ZDrovHeaderAvatar::enterEvent(QEvent *event)
{
    if (hoverLessMode())
        return;
    m_entered = true;
    m_delayTimer.stop();
    if (zrt::zcmc::support("AccountSDK")) {
        const zacctoutsdk::IAccount *account = avatarAccount();
        if (account && !account->isLogined()) {
            // Hover notices are for a mouse; with another input mode the entry just repaints.
            if (mouseInput(this))
                delayShowGuideNotice();
            update();
            return;
        }
        // In menu mode a personal account gets its panel at once, bypassing the delay timer.
        if (menuMode() && personalAccount()) {
            emitShowAccountPanel();
            update();
            return;
        }
        hideUnreadMessageGuide();
        if (mouseInput(this))
            delayShowAccountPanel();
    }
    update();
    QWidget::enterEvent(event);
}

void ZDrovHeaderAvatar::leaveEvent(QEvent *event)
{
    // Cancels a pending panel or notice, so a pointer that merely crosses the avatar opens
    // nothing.
    m_delayTimer.stop();
    if (zrt::zcmc::support("AccountSDK")) {
        if (!isHeaderAvatarLoggedIn()) {
            emit showGuestNotice(false, false, false);
            m_hoverOnPicture = false;
            m_entered = false;
            update();
            return;
        }
        if (menuMode())
            emit sigHideLoginMenu();
    }
    m_hoverOnPicture = false;
    m_entered = false;
    update();
    QWidget::leaveEvent(event);
}

void ZDrovHeaderAvatar::mouseMoveEvent(QMouseEvent *event)
{
    ZDrovStyleOptionDrovHeaderAvatar option;
    initStyleOption(&option);
    const QRect picture = style()->subElementRect(ZDrovStyle::SE_DrovHeaderAvatarIcon, &option, this);
    const bool hover = picture.contains(event->pos());
    // A window that took the pointer and gave it back, as a pop-up or the panels of a double click, left a leave and
    // no entry: the pointer that moves over the avatar is in it again.
    const bool inside = !hoverLessMode() && rect().contains(event->pos());
    // A press carried off the avatar looks let go of, for a release there clicks nothing; brought back, it is down.
    const bool pressedOver = m_pressed && rect().contains(event->pos());
    // Moves arrive in great numbers, so a repaint is asked for only when one of the three states
    // flips. The picture's hover is narrower than the avatar's: over the text, m_entered can be
    // true while m_hoverOnPicture is false.
    if (hover != m_hoverOnPicture || inside != m_entered || pressedOver != m_pressedOver) {
        m_hoverOnPicture = hover;
        m_entered = inside;
        m_pressedOver = pressedOver;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ZDrovHeaderAvatar::mousePressEvent(QMouseEvent *event)
{
    // A press that was let go may never have had its release delivered here. Clearing the mark
    // keeps it from swallowing this new press's click.
    m_pressLetGo = false;
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        m_pressed = m_pressedOver = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void ZDrovHeaderAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = m_pressedOver = false;
    update();
    // The release of a press that was let go, as the avatar was disabled and enabled again while the button was
    // down, clicks nothing.
    if (std::exchange(m_pressLetGo, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A press that the pointer has carried off the avatar is let go of there, as with any button: the release reaches
    // the avatar only because the press grabbed the pointer.
    if (!rect().contains(event->pos())) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool realMouse = event->source() == Qt::MouseEventNotSynthesized;
    // For a guest on a touch-enabled system, a release synthesized from touch signs in or clicks
    // directly and skips the guest notice.
    if (!realMouse && dozovov::isTouchSupportEnabled() && !m_loggedIn) {
        if (menuMode() && personalAccount())
            requestHeaderAvatarLogin();
        else
            emit clicked(MainMenuSource);
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A real mouse release sets both flags, whichever button it was. A synthesized one sets one of
    // them: left gives the click, right gives the notice.
    const bool click = realMouse || event->button() == Qt::LeftButton;
    const bool notice = realMouse || event->button() == Qt::RightButton;
    if (menuMode() && personalAccount()) {
        if (!isHeaderAvatarLoggedIn()) {
            requestHeaderAvatarLogin();
            return;
        }
        emitShowAccountPanel();
    } else if (hoverLessMode()) {
        delayShowAccountPanel();
    } else {
        if (click)
            emit clicked(MainMenuSource);
        if (notice)
            emit showGuestNotice(true, false, true);
    }
    QWidget::mouseReleaseEvent(event);
}

// A press whose release goes elsewhere, as the avatar is hidden or disabled before it, is let go of.
void ZDrovHeaderAvatar::letPressGo()
{
    // Without a held left press there is no release to cancel, so nothing is marked. Since
    // m_pressed is cleared here, hiding and then disabling the avatar marks the same press once.
    if (!std::exchange(m_pressed, false))
        return;
    m_pressedOver = false;
    m_pressLetGo = true;
    update();
}

void ZDrovHeaderAvatar::hideEvent(QHideEvent *event)
{
    letPressGo();
    QWidget::hideEvent(event);
}

void ZDrovHeaderAvatar::changeEvent(QEvent *event)
{
    // This event comes for enabling as well as disabling, and isEnabled() already holds the new
    // state; only disabling drops the press.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        letPressGo();
    QWidget::changeEvent(event);
}

// Opens the user centre for a signed-in user, or starts a login for a guest. It gives up early
// while the application is editing or a range dialog is reported, and when the window's pages or
// the account SDK are not there.
void ZDrovHeaderAvatar::onHeadAvatarClicked(const QString &source)
{
    const ZPerfScope perf("ZDrovHeaderAvatar::onHeadAvatarClicked");
    if (!drovApp)
        return;
    const ZDrovRodiWidgetMgr *rodi = drovApp->getRodiWidgetMgr();
    if ((rodi && rodi->hasSelectRngDlg()) || drovApp->isApplicationEditting())
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *pages = window ? window->centralArea() : nullptr;
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    if (!pages || !sdk)
        return;

    if (isHeaderAvatarLoggedIn()) {
        // With the first feature supported, the click is ignored unless CloudDocOnline is enabled
        // and the PDF feature is not supported. With the first feature unsupported, the other two
        // do not matter.
        if (zrt::zcmc::support("DrovaneHeaderAvatarDisableOpenUserCenter")
            && !(zrt::zcmc::enable("CloudDocOnline")
                 && !zrt::zcmc::support("PDFDrovaneHeaderAvatarDisableOpenUserCenter")))
            return;
        const ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
        // The login state above may come from the account SDK, which can differ from the cloud
        // service's. Such a click is logged and dropped instead of opening the page.
        if (!cloud || !cloud->isLogined()) {
            ZxLoggerLite::writeWarning("zaccountsdk",
                                       "ZDrovHeaderAvatar::onHeadAvatarClicked cloudsvr not logined, ignore clicked!");
            return;
        }
        // Without the user centre a click opens what the hover opens: the account panel, with Sign out.
        if (!userCentreAvailable(pages)) {
            emit enterHeaderavatarShowAccountPanel();
            return;
        }
        ZDrovPage *userCentre = pages->pageByType(ZDrovPluginWidget::pageUserCenter);
        // An open user centre is reused; only a newly added page needs newDocument() before the
        // load() that both cases share.
        if (!userCentre) {
            userCentre = pages->addPage(ZDrovPluginWidget::pageUserCenter);
            if (!userCentre)
                return;
            userCentre->newDocument(QString(), {}, ZDrovPage::ActivateLast, nullptr, {});
        }
        userCentre->load();
        pages->setCurrentPage(userCentre);
        // The method is called by name, so ZDrovPage need not declare it; the result is ignored,
        // and a page without such an invokable method just keeps no source.
        QMetaObject::invokeMethod(userCentre, "setPageSource", Qt::DirectConnection, Q_ARG(QString, source));
        return;
    }

    const QString url = getConfigUrl();
    // A configured address that passes the check replaces the SDK login. An empty or refused one
    // falls back to the SDK, with a confirm id generated anew for this attempt and kept in
    // m_confirmId.
    if (!url.isEmpty() && zrt::zsafe::ZProcess::checkUrl(url)) {
        openLoginConfigUrl(url);
    } else {
        m_confirmId = sdk->generateConfirmId();
        QVariantMap parameters{{"src", Subscriber}, {"bizSrcDetail", "right_corner_login"}, {"confirmId", m_confirmId}};
        if (m_entranceConfig)
            parameters["bizSrc"] = QStringLiteral("right_corner_login%1").arg(ZDrovHeaderAvatarConfig::usedModuleId());
        sdk->login(parameters);
    }
    sendUnLoginBtnClickInfo();
}

// Enter and Space do what a click does. A guest who signs in from the keyboard finds the keyboard back on the avatar.
void ZDrovHeaderAvatar::keyPressEvent(QKeyEvent *event)
{
    if (!isActivationKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    activateByKeys();
}

// A screen reader's press is its user's keys.
void ZDrovHeaderAvatar::accessiblePress()
{
    activateByKeys();
}

void ZDrovHeaderAvatar::activateByKeys()
{
    // Remembers that a guest started from the keyboard, for takeBackKeyboardAfterLogin(). For a
    // signed-in user this clears an older request.
    m_keyboardLogin = !isHeaderAvatarLoggedIn();
    // A slot of clicked() may delete the avatar, so the property is reset only if the guarded
    // pointer still holds it.
    const QPointer<ZDrovHeaderAvatar> self = this;
    // The property is true just while the signal is being delivered: directly connected slots can
    // tell a key activation from a pointer click, whereas a queued slot runs after the reset.
    setProperty(dozovov::KeyActivationProperty, true);
    emit clicked(MainMenuSource);
    if (self)
        setProperty(dozovov::KeyActivationProperty, false);
}

// Back on the avatar, as when the sign-in window closes and its window is active again, the keyboard needs no more.
void ZDrovHeaderAvatar::focusInEvent(QFocusEvent *event)
{
    m_keyboardLogin = false;
    QWidget::focusInEvent(event);
}

void ZDrovHeaderAvatar::takeBackKeyboardAfterLogin()
{
    // The request is consumed before visibility is checked, so a hidden avatar drops it rather
    // than taking the focus at some later login.
    if (!std::exchange(m_keyboardLogin, false) || !isVisible())
        return;
    if (QWidget *top = window()) {
        top->activateWindow();
        // Focus set with OtherFocusReason does not by itself count as keyboard focus, so the
        // attribute is set for the style to show the focus mark.
        top->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    setFocus(Qt::OtherFocusReason);
    update();
}

void ZDrovHeaderAvatar::onUnloginedButtonClick()
{
    onHeadAvatarClicked(MainMenuSource);
}

// Keeps to one login page per window by activating a page that bears the mark. The address is not
// compared, so an open login page is brought forward even if the configured address has changed
// since.
void ZDrovHeaderAvatar::openLoginConfigUrl(const QString &url)
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *pages = window ? window->centralArea() : nullptr;
    if (!pages)
        return;
    const QList<ZDrovPage *> all = pages->pages();
    for (ZDrovPage *page : all) {
        if (page->property("pageMark").toString() == LoginPageMark) {
            pages->setCurrentPage(page);
            return;
        }
    }
    if (ZDrovPage *page = pages->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString()))
        page->setProperty("pageMark", LoginPageMark);
}

void ZDrovHeaderAvatar::sendUnLoginBtnClickInfo()
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    // Without an entrance configuration the module id is reported as "0".
    const QString moduleId = m_entranceConfig ? ZDrovHeaderAvatarConfig::usedModuleId() : QStringLiteral("0");
    statistics->postGeneralEvent("account_logincorner_click", {{"type", LoginPageMark}, {"template", moduleId}});
}

void ZDrovHeaderAvatar::onAccountPanelShown()
{
    m_accountPanelShown = true;
    QToolTip::hideText();
    // Showing the panel counts as having seen the messages. As the flag is reset here, a later
    // notification that still reports unread messages is treated as new and may show the guide
    // again.
    if (m_hasUnreadMessage) {
        m_hasUnreadMessage = false;
        update();
    }
    hideUnreadMessageGuide();
}

void ZDrovHeaderAvatar::onAccountPanelHidden()
{
    m_accountPanelShown = false;
}

void ZDrovHeaderAvatar::onUnreadMessageInfoChanged()
{
    zacctoutsdk::IUnreadMessageGuide *guide = drovApp ? unreadMessageGuide() : nullptr;
    if (!guide)
        return;
    const bool has = guide->hasUnread();
    // The guide is shown or hidden only when the unread state flips; more messages on top of
    // unread ones show no second tip. If the state turns to unread while the avatar is hidden, the
    // flag is set without a tip.
    if (has != m_hasUnreadMessage) {
        m_hasUnreadMessage = has;
        if (has && isVisible() && isNeedShowUnreadMsgGuide())
            showUnreadMsgGuideTips();
        else if (!has && guide->isShowing())
            guide->hide({});
    }
    update();
}

bool ZDrovHeaderAvatar::isNeedShowUnreadMsgGuide() const
{
    const zacctoutsdk::IUnreadMessageGuide *guide = unreadMessageGuide();
    return guide && guide->needToShow();
}

void ZDrovHeaderAvatar::showUnreadMsgGuideTips()
{
    zacctoutsdk::IUnreadMessageGuide *guide = drovApp ? unreadMessageGuide() : nullptr;
    // A guide already on screen stays as it is, with its present anchor.
    if (!guide || guide->isShowing())
        return;
    guide->show({{"anchorWidget", QVariant::fromValue(this)},
                 {"parentWidget", QVariant::fromValue(drovApp->currentDrovMainWindow())}});
}

void ZDrovHeaderAvatar::onShowDailyTask()
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *pages = window ? window->centralArea() : nullptr;
    if (!pages)
        return;
    const QString command = JsonHelper::convertQJsonToString({{"action", "setComponentEnable"},
                                                              {"componentName", "ZTaskComponent"},
                                                              {"source", "accountpanel"},
                                                              {"enable", true}});
    // The same command reaches the start page either way: an existing one is activated with it,
    // otherwise a new page is added with the command as its argument.
    if (ZDrovStartPageProxySubPage *startPage = pages->startPageProxySubPage())
        startPage->activate(command, true);
    else
        pages->addPage(ZDrovPluginWidget::pageStartPage, command, {});
}
