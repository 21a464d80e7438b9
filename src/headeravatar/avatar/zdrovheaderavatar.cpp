/*
 * Shows the account in the window header, as a drawn face with optional text or as a login button
 * for guests. Account signals end in _updateWhenLoginStateChanged(), which sets the login flag,
 * picture, text and tooltip; initStyleOption() gathers these for both painting and measuring. Page
 * changes run the background morph and config updates switch the ring. On first show a login
 * record may be preloaded by a worker, so that a face appears before the account service is ready.
 * The collapse methods let the header trade the text for room.
 */
#include "zdrovheaderavatar.h"

#include "avataraccount_p.h"
#include "os/userfile.h"
#include "zdrovcacheloadhandler.h"
#include "zdrovheaderavatarconfig.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/input/zlitegesturesupport.h"
#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/task/zthreadtaskposter.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zlitebutton.h"
#include "headeravatar/badge/zdrovquorvinbadgehandler.h"
#include "headeravatar/panels/zdrovaccountpanelproxy.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/resources/zdrovresourcemanager.h"
#include "startup/core/zdrovstartup.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "style/skin/zdrovskin.h"
#include "util/account/logincache.h"
#include "util/settings/zdrovutils.h"
#include "zrt/i18n.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"
#include "zrt/zentrycontrol.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

// Shared by all avatars of the process: the first one that posts a preload clears it, and later
// windows take the ordinary refresh.
bool ZDrovHeaderAvatar::s_bNeedCache = true;

namespace {

using avataraccount::accountSdk;
using avataraccount::avatarAccount;
using avataraccount::Subscriber;

// The key under which the morph is registered, run, queried and matched in updateForMorphing().
// These uses have to agree, or the background stops following the page.
const QString PageChange = QStringLiteral("pageChange");
const QString CompanyType = QStringLiteral("company");
constexpr int PageChangeMs = 500;
constexpr int PictureTextSpacing = 5;
constexpr int CompanyMarkOffset = 13;
constexpr int CompanyMarkSide = 9;
constexpr int PushButtonRole = 43;

// Asks for the account without the avatar's subscriber key, unlike avatarAccount(). A missing
// service or account counts as signed out.
bool currentAccountLoggedIn()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account && account->isLogined();
}

bool preloadSettingOn()
{
    // Read once per process, so a changed setting takes effect at the next start.
    static const bool on =
        zrt::ZCommonSettings(QSettings::UserScope).value("enableDrovHeaderPreLoadLoginCache", false).toBool();
    return on;
}

// A sandboxed package may show another user's cached picture before its own login is read.
bool runsAsPackagedApplication()
{
    static const bool packaged =
        QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP");
    return packaged;
}

// The picture kept at \a path, read only from a file and without waiting: a pipe in its place would hold the shell.
QPixmap pictureAt(const QString &path)
{
    // Stays a null pixmap when the file is missing, refused or not an image; the callers store it
    // as it is.
    QPixmap picture;
    picture.loadFromData(os::readUserFile(path).bytes);
    return picture;
}

} // namespace

ZDrovHeaderAvatar::ZDrovHeaderAvatar(QWidget *parent)
    : ZDrovCollapsableWidget(parent)
    , m_focusChain(new ZTabFocusChain(this))
{
    const ZPerfScope perf("ZDrovHeaderAvatar::ZDrovHeaderAvatar");
    // A tap and a long press reach the avatar as clicks.
    ZLiteGestureSupport::grabGesture(this, ZxGesture::Tap | ZxGesture::PressAndHold);
    ZLiteGestureSupport::setGestureAttribute(this, ZLiteGestureSupport::SynthesizesMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setProperty(ZLiteUi::Prop_CustomAccessibleRole, PushButtonRole);
    // Focus comes by the Tab key only, so a click on the avatar does not take the keyboard from
    // the document.
    if (dozovov::isAccessibilityKeyboardEnabled())
        setFocusPolicy(Qt::TabFocus);

    addMorphProperty(PageChange, ZMorphSupport::RestsAtZero);

    // Login, member, online and offline changes share one slot, which reads the whole state anew.
    // The order in which the service reports them therefore does not matter.
    if (zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk()) {
        sdk->connectToLoginInfoChanged(Subscriber, this, SLOT(onLoginStatusChanged()));
        sdk->connectToMemberInfoChanged(Subscriber, this, SLOT(onLoginStatusChanged()));
        sdk->connectToOffline(Subscriber, this, SLOT(onLoginStatusChanged()));
        sdk->connectToOnline(Subscriber, this, SLOT(onLoginStatusChanged()));
        sdk->connectToUserInfoChanged(Subscriber, this, SLOT(onUserInfoChanged()));
        sdk->connectToUnreadMessageInfoChanged(Subscriber, this, SLOT(onUnreadMessageInfoChanged()));
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::accountInfoReady, this, &ZDrovHeaderAvatar::onLoginStatusChanged);
    }
    if (drovApp && drovApp->drovSkin())
        connect(drovApp->drovSkin(), &ZDrovSkin::skinChanged, this, &ZDrovHeaderAvatar::onSkinChanged);
    if (ZDrovAccountPanelProxy *panels = ZDrovAccountPanelProxy::getInstance()) {
        connect(panels, &ZDrovAccountPanelProxy::sigAccountPanelShow, this, &ZDrovHeaderAvatar::onAccountPanelShown);
        connect(panels, &ZDrovAccountPanelProxy::sigAccountPanelHide, this, &ZDrovHeaderAvatar::onAccountPanelHidden);
    }

    // The window is looked up through the parent given to the constructor. If none is found, page
    // changes are not followed and the avatar keeps its initial page state.
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (ZDrovCentralArea *pages = window ? window->centralArea() : nullptr)
        connect(pages, &ZDrovCentralArea::currentPageChanged, this, &ZDrovHeaderAvatar::on_centralArea_pageChanged);
    connect(this, qOverload<const QString &>(&ZDrovHeaderAvatar::clicked), this,
            &ZDrovHeaderAvatar::onHeadAvatarClicked);

    initDelayShowTimer();

    m_text = tr("guest account");
    if (zrt::zcmc::support("DrovHeaderAvatarCustomizeText"))
        m_text = tr("Unlogin");

    // The first refresh waits for the event loop, so it runs when construction is complete. Until
    // then the guest text set above stands in.
    QTimer::singleShot(0, this, &ZDrovHeaderAvatar::onLoginStatusChanged);
    QMetaObject::invokeMethod(this, &ZDrovHeaderAvatar::onUnreadMessageInfoChanged, Qt::QueuedConnection);

    if (ZDrovQuorvinBadgeHandler *badges = drovApp ? drovApp->getQuorvinBadgeHandler() : nullptr)
        connect(badges, &ZDrovQuorvinBadgeHandler::configUpdated, this, &ZDrovHeaderAvatar::updateConfig);
    // configUpdated may have been emitted before this avatar existed, so an account that is
    // already signed in picks up the present config here.
    if (currentAccountLoggedIn())
        updateConfig();

    setProperty("isLongPressFeedbackDisabled", true);
    initUnloginedButton();
    updateAccessibleName();
}

ZDrovHeaderAvatar::~ZDrovHeaderAvatar() = default;

bool ZDrovHeaderAvatar::isLogin() const
{
    return m_loggedIn;
}

bool ZDrovHeaderAvatar::isTextVisible() const
{
    return m_textVisible;
}

bool ZDrovHeaderAvatar::isUserNameVisible() const
{
    return m_userNameVisible;
}

void ZDrovHeaderAvatar::setTextVisible(bool visible)
{
    // Without the collapsable setting the text keeps its present state, whatever the caller asks
    // for.
    if (!ZDrovUtils::tabBarCommercialCollapsable() || m_textVisible == visible)
        return;
    m_textVisible = visible;
    adjustSize();
    updateGeometry();
}

void ZDrovHeaderAvatar::setUserNameVisible(bool visible)
{
    if (m_userNameVisible == visible)
        return;
    m_userNameVisible = visible;
    emit userNameVisible(visible);
}

void ZDrovHeaderAvatar::setLoginUserName(const QString &name)
{
    // The name stands in only until the next refresh of a signed-in account, which clears m_text
    // again and leaves the face alone.
    m_text = name;
    m_loggedIn = true;
    updateAccessibleName();
    update();
}

// The avatar draws its text itself; a screen reader reads it as the button's name. Signed in, it shows a face and no
// text, and is named by who is signed in.
void ZDrovHeaderAvatar::updateAccessibleName()
{
    QString name = m_text;
    if (name.isEmpty() && m_loggedIn) {
        ZLumoIpcLoginCache login;
        if (const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
            cloud->getUserLoginInfo(&login);
        const QString user = login.nickName.isEmpty() ? login.userName : login.nickName;
        // The record has to say that it is logged in as well as hold a name. Otherwise the general
        // name below is used rather than that of a user who may have left.
        if (login.isLogined && !user.isEmpty())
            name = tr("Signed in as %1").arg(user);
    }
    dozovov::setSpokenName(this, name.isEmpty() ? tr("Account") : name);
}

QString ZDrovHeaderAvatar::pageChangeAnimProperty()
{
    return PageChange;
}

bool ZDrovHeaderAvatar::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void ZDrovHeaderAvatar::onLoginStatusChanged()
{
    // A pending confirmation is sent once. The id is cleared before the refresh, so the many
    // signals that end here do not confirm the same login again.
    if (!m_confirmId.isEmpty()) {
        if (zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk())
            sdk->confirmLoginSuccess(m_confirmId);
        m_confirmId.clear();
    }
    _updateWhenLoginStateChanged();
}

void ZDrovHeaderAvatar::onUserInfoChanged()
{
    onLoginStatusChanged();
}

// Brings the face in line with the account. Without a service nothing is touched, so a face taken
// from the cache stays. Otherwise the guest or the signed-in branch sets button, flag, picture,
// text and tooltip together, and the shared end renews the spoken name, size and painting.
void ZDrovHeaderAvatar::_updateWhenLoginStateChanged()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    if (!sdk)
        return;
    const zacctoutsdk::IAccount *account = sdk->getAccount(Subscriber);
    if (!account || !account->isLogined()) {
        // The face of the account that is being left stays until the next one is in.
        if (sdk->isSwitching())
            return;
        // The button may not have been possible at construction, for instance while there was no
        // account object, so each guest refresh without one tries again.
        if (m_loginButton)
            m_loginButton->show();
        else
            initUnloginedButton();
        m_loggedIn = false;
        m_avatar = QPixmap();
        m_text = getConfigButtonText();
        if (zrt::zcmc::support("DrovHeaderAvatarCustomizeText"))
            m_text = tr("Unlogin");
        setToolTip(guestToolTip());
        ZDrovAccountPanelProxy::getInstance()->hideAccountPanel();
    } else {
        if (m_loginButton)
            m_loginButton->hide();
        // The ring belonged to the account being left. It stays off until updateConfig() reads a
        // config that turns it on.
        if (sdk->isSwitching())
            m_gradientCircleShown = false;
        const QString picture = account->avatarPath();
        m_avatar = picture.isEmpty() ? QPixmap() : pictureAt(picture);
        // A user without a picture is as much online as one with it.
        const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
        setToolTip(cloud && cloud->isLumoOfflineMode() ? tr("offline") : tr("online"));
        m_loggedIn = true;
        m_text.clear();
        // Left to the event loop, so it runs after the login button is hidden and this refresh has
        // finished.
        QTimer::singleShot(0, this, &ZDrovHeaderAvatar::takeBackKeyboardAfterLogin);
    }
    const QString type = account ? account->accountTypeText() : QString();
    // An account without a type text is treated like a company account. The mark still needs a
    // usable company id, which initStyleOption() checks.
    m_companyMarkAllowed = type.isEmpty() || type == CompanyType;
    updateAccessibleName();
    updateGeometry();
    update();
}

// "offline" says that the account works without the cloud service: a guest is offline only while no service runs to
// sign in with.
QString ZDrovHeaderAvatar::guestToolTip() const
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    return cloud && cloud->checkLumoRunning() ? QString() : tr("offline");
}

bool ZDrovHeaderAvatar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The tooltip would cover the open account panel. Returning true ends the event here, so
        // QWidget does not show one.
        if (m_accountPanelShown) {
            event->ignore();
            return true;
        }
        // The service may have come or gone since the face was last refreshed.
        if (!m_loggedIn)
            setToolTip(guestToolTip());
    }
    return QWidget::event(event);
}

void ZDrovHeaderAvatar::onSkinChanged()
{
    const zacctoutsdk::IAccount *account = avatarAccount();
    // Only a guest's face is rebuilt for a new skin. Without an account object nothing is done.
    if (account && !account->isLogined())
        _updateWhenLoginStateChanged();
}

void ZDrovHeaderAvatar::onBadgeVisibilityChanged(bool visible)
{
    m_badgeVisible = visible;
}

// Builds the guest's login button once, if the feature, an account object and the rectangle style
// are all there. It may be called repeatedly: an existing button returns at once, and a failed
// condition leaves m_loginButton null for a later try.
void ZDrovHeaderAvatar::initUnloginedButton()
{
    if (m_loginButton || !zrt::zcmc::support("EnableLoginEntranceStyle"))
        return;
    // Has to come before the button's text is read: getConfigButtonText() gives the default
    // wording as long as there is no config object.
    ensureAvatarConfig();
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    if (!account)
        return;
    if (ZDrovHeaderAvatarConfig::entranceStyle() != ZDrovHeaderAvatarConfig::RectangleButtonStyle)
        return;
    m_loginButton = new ZLiteButton(this, ZLiteThemeSupports::MediumSize);
    connect(m_loginButton, &ZLiteButton::clicked, this, &ZDrovHeaderAvatar::onUnloginedButtonClick);
    m_loginButton->setProperty("qtspyName", "DrovHeaderWidget");
    m_loginButton->applyThemeClass(ZLiteButton::MajorThemeClass);
    m_loginButton->setText(getConfigButtonText());
    const QMargins margins = m_loginButton->contentsMargins();
    // The width is fixed to the text plus the side margins: 64 pixels of text between margins of
    // 12 give 88. It is worked out once, so a text set later would need a new width.
    m_loginButton->setFixedWidth(m_loginButton->fontMetrics().horizontalAdvance(m_loginButton->text()) + margins.left()
                                 + margins.right());
    m_loginButton->setVisible(!account->isLogined());
    // The layout makes the button fill the avatar without margins, which is why paintEvent() draws
    // nothing while it is visible.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_loginButton);
    m_focusChain->add(m_loginButton);
}

void ZDrovHeaderAvatar::ensureAvatarConfig()
{
    if (!m_entranceConfig)
        m_entranceConfig = new ZDrovHeaderAvatarConfig(this);
}

QString ZDrovHeaderAvatar::getConfigButtonText() const
{
    // The default serves both before a config object exists and when the configured text is empty.
    if (!m_entranceConfig)
        return tr("login now");
    const QString text = ZDrovHeaderAvatarConfig::loginButtonText(zrt::i18n::internationalUi() ? 30 : 10);
    return text.isEmpty() ? tr("login now") : text;
}

QString ZDrovHeaderAvatar::getConfigUrl() const
{
    return m_entranceConfig ? ZDrovHeaderAvatarConfig::loginUrl() : QString();
}

bool ZDrovHeaderAvatar::isUnloginRectangleButtonStyleVisible() const
{
    // isVisible() is also false while a parent is hidden. Before the window shows, size hints are
    // therefore those of the drawn avatar, even if the button exists.
    return m_loginButton && m_loginButton->isVisible();
}

// Fills the option from the current state for painting and for size hints alike, so that the
// measured and the drawn avatar agree. It changes no member, which lets sizeHint() call it at any
// time.
void ZDrovHeaderAvatar::initStyleOption(ZDrovStyleOptionDrovHeaderAvatar *option) const
{
    option->initFrom(this);
    if (m_textVisible)
        option->text = m_text;
    // A press dragged off the avatar no longer looks sunken, but m_pressed stays set, so the look
    // returns when the pointer does.
    if (m_pressed && m_pressedOver)
        option->state |= QStyle::State_Sunken;
    if (m_hoverOnPicture)
        option->state |= QStyle::State_MouseOver;
    option->spacing = int(ZLiteStyle::dpiScaled(PictureTextSpacing));
    option->isLogin = m_loggedIn;
    option->avatarHovered = m_hoverOnPicture && m_entered;
    option->avatar = m_avatar;
    option->defaultIcon = ZDrawHelper::loadIcon("people_account_normal_zd", this);
    option->unloginPlainStyle = m_atStartPage;
    option->hasUnreadMessage = m_hasUnreadMessage;
    option->underMouse = underMouse();
    option->pageChangeRunning = isMorphRunning(PageChange);

    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk && sdk->isEnable(Subscriber) ? sdk->getAccount(Subscriber) : nullptr;
    if (account) {
        // While switching, an account that is not logged in leaves the ring fields at the option's
        // defaults, since the ring would belong to neither account.
        if (account->isLogined() || !sdk->isSwitching()) {
            option->ringVisible = m_gradientCircleShown;
            option->ringGradient = m_circleGradient;
        }
        if (account->isLogined()) {
            const QString companyId = account->companyId();
            // An id of "0" means no company, just as an empty one does.
            option->companyBadgeVisible = !companyId.isEmpty() && companyId != QLatin1String("0");
            if (option->companyBadgeVisible && m_companyMarkAllowed
                && !zrt::zentrycontrol::isEntryNeedHide("entry/companyMiniPix")) {
                const char *name =
                    zrt::zcmc::support("InternationalLogin") ? "companylogominipix_9" : "companyminipix_9";
                const QIcon mark = ZDrawHelper::loadIcon(name, this);
                if (!mark.isNull()) {
                    // Both values are cut to whole pixels: if scaling gives 13.5 for the side and
                    // 19.5 for the offset, the mark is 13 pixels wide and starts at (19, 19). The
                    // pixmap and its rectangle use the same side, so it is not stretched.
                    const int side = int(ZLiteStyle::dpiScaled(CompanyMarkSide));
                    const int offset = int(ZLiteStyle::dpiScaled(CompanyMarkOffset));
                    option->companyBadge = ZDrawHelper::iconPixmap(mark, QSize(side, side), this);
                    option->companyBadgeRect = QRect(offset, offset, side, side);
                }
            }
        }
    }
    if (zrt::zcmc::support("DrovLoginUIOpt")) {
        const QColor from = ZDrawHelper::getColorFromTheme("ZDrovHeaderAvatar-Unlogin", "background", QColor());
        const QColor to = ZDrawHelper::getColorFromTheme("ZDrovHeaderAvatar-Unlogin-Component", "background", QColor());
        const double progress = morphValue(PageChange);
        // Each channel moves linearly with the page morph, from the first colour at 0 to the
        // second at 1. A red of 0.2 going to 0.6 is 0.3 at a progress of 0.25. Alpha is blended
        // too, so a transparent end fades instead of jumping.
        option->unloginBackground = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * progress,
                                                     from.greenF() + (to.greenF() - from.greenF()) * progress,
                                                     from.blueF() + (to.blueF() - from.blueF()) * progress,
                                                     from.alphaF() + (to.alphaF() - from.alphaF()) * progress);
    }
}

void ZDrovHeaderAvatar::paintEvent(QPaintEvent *)
{
    // The login button covers the whole avatar and paints itself; a face drawn here would lie
    // beneath it.
    if (isUnloginRectangleButtonStyleVisible())
        return;
    ZDrovStyleOptionDrovHeaderAvatar option;
    initStyleOption(&option);
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    option.drawFocusFrame = window && window->isFocusNavigateEnable();
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovHeaderAvatar, &option, &painter, this);
}

QSize ZDrovHeaderAvatar::sizeHint() const
{
    return sizeHint(m_textVisible);
}

// Measures the avatar with or without its text, whichever is shown now. The sub-control methods
// need both sizes, and this gives them without switching m_textVisible back and forth.
QSize ZDrovHeaderAvatar::sizeHint(bool withText) const
{
    if (isUnloginRectangleButtonStyleVisible())
        return m_loginButton->size();
    ZDrovStyleOptionDrovHeaderAvatar option;
    initStyleOption(&option);
    // initStyleOption() filled the text according to what is shown, so it is replaced only when
    // the other case is asked for.
    if (withText != m_textVisible)
        option.text = withText ? m_text : QString();
    return ZDrovStyle::sizeMetric(style(), ZDrovStyle::SM_DrovHeaderAvatar, &option, this);
}

QList<int> ZDrovHeaderAvatar::subControls() const
{
    // The text is listed only while there is one. A signed-in avatar, whose text is cleared,
    // therefore has the picture alone.
    QList<int> controls{PictureControl};
    if (!m_text.isEmpty())
        controls << TextControl;
    return controls;
}

QSize ZDrovHeaderAvatar::subControlSizeHint(int id) const
{
    if (id == PictureControl)
        return sizeHint(false);
    if (id != TextControl)
        return {};
    QSize size = sizeHint(true);
    // The text's share is what it adds to the picture: hints of 120 and 32 pixels give 88, spacing
    // included. While the login button is visible both hints are the button's size and the share
    // is 0.
    if (!m_text.isEmpty())
        size.setWidth(qMax(0, size.width() - sizeHint(false).width()));
    return size;
}

// The picture is the account's way in, so it stays when the header runs short: only the text gives way.
int ZDrovHeaderAvatar::collapsableWidth() const
{
    const QList<int> expanded = expandedSubControls();
    // Zero tells the header that there is nothing to gain here, either because the text is already
    // collapsed or because there is none.
    return expanded.contains(TextControl) ? subControlSizeHint(TextControl).width() : 0;
}

int ZDrovHeaderAvatar::expandableWidth() const
{
    const QList<int> collapsed = collapsedSubControls();
    // Only the first collapsed control counts, as the avatar gives back one control per doExpand()
    // call.
    return collapsed.isEmpty() ? 0 : subControlSizeHint(collapsed.first()).width();
}

// Collapses the text and returns its id, or 0 when there is no text left to give up. The id is
// returned even where the setting forbids hiding or the text was hidden already; only a real
// change resizes the avatar.
int ZDrovHeaderAvatar::doCollapse()
{
    const QList<int> collapsed = collapsedSubControls();
    if (!m_text.isEmpty() && !collapsed.contains(TextControl)) {
        if (ZDrovUtils::tabBarCommercialCollapsable() && m_textVisible) {
            m_textVisible = false;
            adjustSize();
            updateGeometry();
        }
        return TextControl;
    }
    return 0;
}

int ZDrovHeaderAvatar::doExpand()
{
    const QList<int> collapsed = collapsedSubControls();
    // The picture comes back before the text, so the text is never restored alone. No member
    // changes for it, since the picture has no visibility flag.
    if (collapsed.contains(PictureControl))
        return PictureControl;
    if (collapsed.contains(TextControl)) {
        if (ZDrovUtils::tabBarCommercialCollapsable() && !m_textVisible) {
            m_textVisible = true;
            adjustSize();
            updateGeometry();
        }
        return TextControl;
    }
    return 0;
}

void ZDrovHeaderAvatar::on_centralArea_pageChanged(ZDrovPage *page)
{
    const int type = page ? int(page->type()) : -1;
    const ZMorphOption option(PageChangeMs, QEasingCurve::Linear);
    if (type == ZDrovPluginWidget::pageStartPage) {
        // The morph rests at zero, the start page's end, so a first page of that type needs no
        // run. Later arrivals from another page run it backward.
        if (m_lastPageType != -1)
            runMorphBackward(PageChange, option);
        m_atStartPage = true;
        m_lastPageType = ZDrovPluginWidget::pageStartPage;
        return;
    }
    // Only leaving the start page, or a first page of another type, runs the morph. Going start,
    // document, document, start gives forward, nothing, backward.
    if (m_lastPageType == ZDrovPluginWidget::pageStartPage || m_lastPageType == -1) {
        runMorphForward(PageChange, option);
        m_atStartPage = false;
    }
    m_lastPageType = type;
    // Reached for each change to a page other than the start page, also between two documents, so
    // the ring's showing is reported for each of them.
    postConfigShowEvent();
}

void ZDrovHeaderAvatar::updateForMorphing(const QStringList &names)
{
    if (names.contains(PageChange))
        update();
}

void ZDrovHeaderAvatar::updateConfig()
{
    ZDrovQuorvinBadgeHandler *badges = drovApp ? drovApp->getQuorvinBadgeHandler() : nullptr;
    if (!badges)
        return;
    const QJsonObject config = badges->getAvatarConfig().toObject();
    if (config.isEmpty()) {
        m_gradientCircleShown = false;
        return;
    }
    const bool on = config.value("gradient_circle").toBool();
    // The switch overrides the config: with it off the ring is hidden, even if gradient_circle is
    // true.
    if (!badges->getSwitchConfig().vipCircle) {
        m_gradientCircleShown = false;
        update();
        return;
    }
    // Compares with the old flag, which is why m_gradientCircleShown is set only further down. A
    // repeated config that keeps the ring on is not reported again, nor is one that arrives on the
    // start page.
    if (on && !m_gradientCircleShown) {
        const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
        const ZDrovCentralArea *pages = window ? window->centralArea() : nullptr;
        const ZDrovPage *current = pages ? pages->currentPage() : nullptr;
        if (!(current && current->type() == ZDrovPluginWidget::pageStartPage))
            badges->postAvatarCircleShowEvent("filetop", QString());
    }
    m_gradientCircleShown = on;
    const QString gradient = config.value("gradient_name").toString();
    // A config without a gradient name keeps the gradient used so far.
    if (on && !gradient.isEmpty())
        m_circleGradient = ZDrawHelper::getGradientFromTheme("Privilege_DrovAvatar_Gradient", gradient, QGradient());
    update();
}

void ZDrovHeaderAvatar::postConfigShowEvent()
{
    ZDrovQuorvinBadgeHandler *badges = drovApp ? drovApp->getQuorvinBadgeHandler() : nullptr;
    // The ring flag may outlast a login, so the login state is asked for as well before a showing
    // is reported.
    if (currentAccountLoggedIn() && m_gradientCircleShown && badges)
        badges->postAvatarCircleShowEvent("filetop", QString());
}

void ZDrovHeaderAvatar::showEvent(QShowEvent *event)
{
    // The exchange clears the flag before the call, so hiding and showing the window again does
    // not start a second preload.
    if (std::exchange(m_firstShowPending, false))
        _preLoadLoginCache();
    if (m_hasUnreadMessage && isVisible() && isNeedShowUnreadMsgGuide())
        showUnreadMsgGuideTips();
    QWidget::showEvent(event);
}

// On first show, either has a worker read the cached login record or queues the ordinary refresh.
// The preload is for a start that opens a file while the account service is not yet enabled, and
// only if the setting is on, no avatar has preloaded before and there is a resource manager to run
// the task.
void ZDrovHeaderAvatar::_preLoadLoginCache()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const ZDrovStartup *startup = drovApp ? drovApp->drovStartupInfo() : nullptr;
    ZDrovResourceManager *resources = drovApp ? drovApp->resourceManager() : nullptr;
    const bool preload = preloadSettingOn() && !(sdk && sdk->isEnable(Subscriber)) && startup
                         && startup->isNeedOpenFile() && s_bNeedCache && resources;
    if (!preload) {
        QTimer::singleShot(0, this, &ZDrovHeaderAvatar::onLoginStatusChanged);
        return;
    }
    // A queued signal stores a copy of its argument, and Qt can do that only for a registered
    // type.
    qRegisterMetaType<ZLumoIpcLoginCache>("ZLumoIpcLoginCache");
    // The handler goes with the task, also when a cancelled task never runs.
    const std::shared_ptr<ZDrovCacheLoadHandler> handler(new ZDrovCacheLoadHandler,
                                                         [](ZDrovCacheLoadHandler *done) { done->deleteLater(); });
    // The signal is emitted on the worker, while the slot changes widget state and has to run on
    // the avatar's thread. With the avatar as receiver, a result still queued is dropped if the
    // avatar is destroyed.
    connect(handler.get(), &ZDrovCacheLoadHandler::finished, this, &ZDrovHeaderAvatar::onLoadFinished,
            Qt::QueuedConnection);
    m_preloadTask = resources->taskPoster()->postTask(
        [handler](const std::atomic_bool &stop) {
            // The flag is read once, before the loading. A task cancelled later still reads the
            // record to its end.
            if (stop)
                return;
            handler->record = loadCachedLoginInfo();
            emit handler->finished(handler->record);
        },
        ZThreadTaskLocation("ZDrovHeaderAvatar::_preLoadLoginCache"));
    // Ties the task's cancelling to the task object, so a window closed early does not leave a
    // waiting load behind. The poster may return null, hence the test.
    if (m_preloadTask)
        m_preloadTask->setCancelWhenDestroy();
    s_bNeedCache = false;
}

// Shows the cached face, if there is a thumbnail, before the real login state is known. Where no
// login could be shown it falls back to the ordinary refresh, which also restores the guest text.
void ZDrovHeaderAvatar::onLoadFinished(const ZLumoIpcLoginCache &record)
{
    const QString path = avatarThumbnailPath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (runsAsPackagedApplication() && drovApp) {
            const ZDrovCloudSvrProxy *cloud = drovApp->cloudService();
            ZLumoIpcLoginCache current;
            if (cloud && cloud->isLogined()) {
                cloud->getUserLoginInfo(&current);
                // In a package the thumbnail is used only if the cloud service is logged in as the
                // user named in the record. With another user, or no login, m_loggedIn is left as
                // it was.
                if (current.userName == record.userName) {
                    m_avatar = pictureAt(path);
                    m_loggedIn = true;
                }
            }
        } else {
            m_avatar = pictureAt(path);
            m_loggedIn = true;
        }
        m_text.clear();
    }
    // Queued rather than called, so the refresh has the last word after the spoken name and the
    // repaint below.
    if (!m_loggedIn)
        QTimer::singleShot(0, this, &ZDrovHeaderAvatar::onLoginStatusChanged);
    updateAccessibleName();
    update();
}
