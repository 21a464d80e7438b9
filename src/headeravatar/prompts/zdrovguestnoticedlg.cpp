/*
 * Shows a sign-in notice beside an anchor widget and keeps it there. scheduleShow() starts a
 * timer, onDelayShow() drops the show if a conflicting window is up or the account is signed in,
 * and popupAtAnchor() works out the place that placeBeside() then fits to the screen.
 * followAnchor() stores the offset from the anchor, which eventFilter() uses to move the notice
 * along with the main window. Hiding runs through m_hideTimer or directly, and hideEvent()
 * announces it. Which of the two layouts is built is settled in the constructor.
 */
#include "zdrovguestnoticedlg.h"

#include "dozovov/widgets/zliteclosebutton.h"
#include "guestnoticelayout.h"
#include "zdrovguestnoticecontent.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/app/izappidlesvr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/anchorplacement.h"
#include "dozovov/widgets/windowshape.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitelabel.h"
#include "headeravatar/avatar/zdrovheaderavatar.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "style/skin/zdrovskin.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovwinpassiveactivator.h"
#include "util/widgets/remindertip.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QApplication>
#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The account SDK knows the notice by this name: the account query, the subscription to login
// changes and the login request use the same one.
constexpr char Subscriber[] = "drovguestnotice";
constexpr char FileAssociationDlgClass[] = "Zal_classname_ZxDetectFileAssoDlg";

constexpr int CustomShowDelayMs = 300;
constexpr int NormalShowDelayMs = 1000;
constexpr int HideDelayMs = 300;
constexpr int FirstShowHideDelayMs = 5000;
// A conflicting window hides the notice only once it has stood this long, so that a show is not undone at once.
constexpr int ConflictGraceMs = 1000;

constexpr int NormalBodyWidth = 398;
constexpr int NormalBodyHeight = 244;
constexpr int CustomWidth = 430;
constexpr int CornerSize = 16;
// Unscaled distance of the corner from the shadow's margin. In the normal layout at 100% it stands
// at 20 + 343 = 363 from the window's left edge, or at 336 for the sources that cornerRect()
// shifts by 27.
constexpr int CornerX = 343;
constexpr int StartPageShift = 27;
constexpr int AnchorGap = 5;
// How far the body's outer edge overhangs the anchor on its side: 16 in the custom layout, 1 in the normal one.
constexpr int CustomOverhang = 21;
constexpr int NormalOverhang = 1;
// Room above the body, inside the window, in which the corner stands.
constexpr int BodyTopInset = 13;

struct SourceRow
{
    int source;
    const char *reportName;
    const char *bizSrcDetail;
};

constexpr SourceRow SourceRows[] = {
    {ZDrovGuestNoticeDlg::StartPage, "zstartpage", "start_page_login"},
    {ZDrovGuestNoticeDlg::HeaderAvatar, "rightHead", "right_corner_login"},
    {ZDrovGuestNoticeDlg::OpenFile, "openfile", ""},
    {ZDrovGuestNoticeDlg::LoginClosed, "close_loginframe", ""},
};

// Gives null for a source that is not in the table; the callers then report or send an empty
// string.
const SourceRow *sourceRow(int source)
{
    for (const SourceRow &row : SourceRows) {
        if (row.source == source)
            return &row;
    }
    return nullptr;
}

struct Benefit
{
    const char *text;
    const char *icon;
};

// The texts are only marked for translation here and go through tr() when the rows are built, so
// the context has to stay the class's name. Each entry takes the slot of its index in m_rows,
// which therefore needs room for the longer of this table and NormalRisks, now five.
const Benefit CustomBenefits[] = {
    {QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "1G Cloud storage"), "cloud_zd"},
    {QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "Convert files to PDF"), "change_to_pdf_two_zd"},
    {QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "Share files with others"), "filelist_panel_share"},
    {QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "Massive creative templates"), "save_enterprise_template_zd"},
    {QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "Sync files across multiple devices"), "filelist_transfer_transferfile"},
};

const char *const NormalRisks[] = {
    QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "Guest account data is only saved locally, no cloud backup"),
    QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg",
                      "Guest account can be used by anyone, there is a risk of privacy and data leakage"),
    QT_TRANSLATE_NOOP("ZDrovGuestNoticeDlg", "Guest account data cannot be migrated to another account"),
};

constexpr char CloseIcon[] = "symbol_cross_two_zd;symbol_cross_two_warn_zd;symbol_cross_two_warn_zd";

// Rounds once, after scaling: 19.5 becomes 20. Adding lengths before or after the call can thus
// differ by a pixel, which matters where two edges have to meet.
int scaled(double length)
{
    return qRound(ZLiteStyle::dpiScaled(length));
}

bool pdfVariant()
{
    static const bool pdf = zrt::zcmc::support("PdfDrovGuestnoticeDlg");
    return pdf;
}

void setPixelFont(QWidget *widget, int pixels, bool bold = false)
{
    QFont font = widget->font();
    font.setPixelSize(scaled(pixels));
    font.setBold(bold);
    widget->setFont(font);
}

QString loginKind()
{
    return ZDrovAccountUtil::enable2019ForceLoginStyle() ? QStringLiteral("force_login")
                                                         : QStringLiteral("guide_login");
}

void reportOverseaGuide(const QString &action, const QString &item)
{
    dozovov::postEvent("oversea_guide_page", {{"action", action}, {"item", item}, {"mode", "guide_tips"}});
}

bool isVisibleWindow(os::WindowId window)
{
    return window && os::isWindowVisible(window);
}

// A missing application, SDK or account counts as not signed in, so the notice may still show
// then.
bool accountSignedIn()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount(Subscriber) : nullptr;
    return account && account->isLogined();
}

} // namespace

bool guestNoticeCustomLayout()
{
    // Kept for the whole run because the widgets, window flags, timings and places all depend on
    // it; an answer that changed after the layout was built would no longer fit the widgets that
    // exist.
    static const bool custom = zrt::zcmc::support("DrovGuestnoticeDlgCustom");
    return custom;
}

int guestNoticeShadowMargin()
{
    static const int margin = guestNoticeCustomLayout() ? 26 : 20;
    return margin;
}

bool guestNoticeConflictWindowShown()
{
    // A window that exists but is hidden is no conflict. The login window is looked for by its
    // translated title, so the translation in this context has to equal the title that the window
    // really bears.
    if (isVisibleWindow(os::findWindowByClass(FileAssociationDlgClass)))
        return true;
    return isVisibleWindow(os::findWindowByTitle(QCoreApplication::translate("ZDrovGuestNoticeDlg", "User Login")));
}

ZDrovGuestNoticeDlg::ZDrovGuestNoticeDlg(QWidget *anchor)
    : QWidget(anchor)
    , m_anchor(anchor)
{
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this)) {
        // The filters let eventFilter() see the moves and size changes of the window, its central
        // area and the avatar, since a top-level notice does not move with them by itself.
        window->installEventFilter(this);
        if (ZDrovCentralArea *area = window->centralArea()) {
            connect(area, &ZDrovCentralArea::currentPageChanged, this,
                    &ZDrovGuestNoticeDlg::on_centralArea_pageChanged);
            area->installEventFilter(this);
        }
        if (ZDrovHeaderBarBase *bar = window->headerBar()) {
            if (QWidget *avatar = bar->headerAvatar())
                avatar->installEventFilter(this);
        }
    }
    if (drovApp) {
        // The slot is named by text, so the compiler does not notice if onLoginStatusChanged() is
        // renamed or stops being a slot.
        if (zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK())
            sdk->connectToLoginInfoChanged(Subscriber, this, SLOT(onLoginStatusChanged()));
        if (ZDrovSkin *skin = drovApp->drovSkin())
            connect(skin, &ZDrovSkin::skinChanged, this, &ZDrovGuestNoticeDlg::onSkinChanged);
    }
    new ZDrovWinPassiveActivator(this, this);
    if (guestNoticeCustomLayout())
        buildCustomLayout();
    else
        buildNormalLayout();
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &ZDrovGuestNoticeDlg::onDelayShow);
    connect(&m_hideTimer, &QTimer::timeout, this, &ZDrovGuestNoticeDlg::onDelayHide);
    // A notice beside the window that the user types in: it leaves the keys there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ZReminderTip::offer(this);
}

// The button is no larger than its icon. It shows no text, so the accessible name is what a screen
// reader has to go by.
QWidget *ZDrovGuestNoticeDlg::makeCloseButton(int size)
{
    auto *close = new ZLiteButton(this);
    close->setIcon(ZDrawHelper::loadIcon(CloseIcon, close));
    close->setIconSize(ZLiteStyle::dpiScaledSize(size, size));
    close->setFixedSize(ZLiteStyle::dpiScaledSize(size, size));
    close->setCursor(Qt::PointingHandCursor);
    close->setAccessibleName(tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    connect(close, &ZLiteButton::clicked, this, &ZDrovGuestNoticeDlg::onClose);
    return close;
}

void ZDrovGuestNoticeDlg::buildNormalLayout()
{
    // Unscaled: it is added to the other lengths before scaled() is called, so that each sum is
    // rounded once.
    const int s = guestNoticeShadowMargin();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    applyShadow(scaled(s), QColor(0, 0, 0, 30), scaled(10));
    // The window holds the shadow as well: 20 + 398 + 20 = 438 at 100%.
    setFixedWidth(scaled(2 * s + NormalBodyWidth));

    // Theme colours are looked up by the class's name, here and in painting, so renaming the class
    // changes which theme entries apply.
    const QString themeClass = metaObject()->className();
    auto *outer = new QVBoxLayout(this);
    const int side = pdfVariant() ? 20 : 24;
    // Margins count from the window's edge, not the body's. At the top 20 + 35 = 55, while the
    // body begins at 20 + 13 = 33, which leaves 22 between its edge and the heading.
    outer->setContentsMargins(scaled(s + side), scaled(s + 35), scaled(s + side), scaled(s + 20));
    outer->setSpacing(scaled(12));

    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    auto *warn = new QLabel(this);
    warn->setFixedSize(ZLiteStyle::dpiScaledSize(24, 24));
    warn->setPixmap(ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("warn_normal_zd", this), warn->size(), warn));
    heading->addWidget(warn);
    heading->addSpacing(scaled(10));
    m_titleLabel =
        new ZLiteLabel(pdfVariant() ? tr("You are not currently logged in and will user Tolvane PDF as a guest")
                                    : tr("You are not currently logged in and will user Ardo as a guest"),
                       this);
    setPixelFont(m_titleLabel, 16);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setCustomTextPropName(ZDrawHelper::Prop_Title);
    m_titleLabel->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    heading->addWidget(m_titleLabel, 1);
    heading->addSpacing(scaled(pdfVariant() ? 10 : 26));
    heading->addWidget(makeCloseButton(12));
    outer->addLayout(heading);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_subtitleLabel = new ZLiteLabel(tr("Your data will be saved in the guest account"), this);
    setPixelFont(m_subtitleLabel, 12);
    m_subtitleLabel->setFixedHeight(scaled(20));
    m_subtitleLabel->setCustomTextPropName(ZDrawHelper::Prop_Content);
    m_subtitleLabel->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    body->addWidget(m_subtitleLabel);
    for (size_t i = 0; i < std::size(NormalRisks); ++i) {
        m_rows[i] = new ZDrovGuestNoticeContent(this);
        m_rows[i]->setText(tr(NormalRisks[i]));
        body->addWidget(m_rows[i]);
    }
    body->addSpacing(scaled(8));
    m_recommendLabel = new ZLiteLabel(
        tr("It's recommended to log in, you can enjoy multi-end synchronization and account encryption"), this);
    setPixelFont(m_recommendLabel, 12);
    m_recommendLabel->setWordWrap(true);
    m_recommendLabel->setCustomTextPropName(ZDrawHelper::Prop_Content);
    m_recommendLabel->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    body->addWidget(m_recommendLabel);
    body->addSpacing(scaled(12));
    m_loginButton = new ZLiteButton(this);
    m_loginButton->setText(tr("Login Now"));
    m_loginButton->setFixedSize(ZLiteStyle::dpiScaledSize(90, 26));
    setPixelFont(m_loginButton, 14);
    m_loginButton->applyThemeClass(themeClass + "_loginButton");
    m_loginButton->setCursor(Qt::PointingHandCursor);
    connect(m_loginButton, &ZLiteButton::clicked, this, &ZDrovGuestNoticeDlg::onLogin);
    body->addWidget(m_loginButton, 0, Qt::AlignRight);
    outer->addLayout(body);
    // Has to follow the making of the rows, which it colours. It also loads the corner's picture,
    // from which cornerRect() takes its size.
    onSkinChanged();
    // Texts longer than the body's width wrap, and the body grows to hold them.
    setFixedHeight(qMax(scaled(2 * s + NormalBodyHeight), outer->totalHeightForWidth(width())));
}

void ZDrovGuestNoticeDlg::buildCustomLayout()
{
    const int s = guestNoticeShadowMargin();
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    applyShadow(scaled(s), QColor(0, 0, 0, qRound(0.2 * 255)), scaled(8));
    // Unlike the normal width, this one already includes the shadow: of 430, 26 on either side are
    // margin.
    setFixedWidth(scaled(CustomWidth));

    const QString themeClass = metaObject()->className();
    auto *outer = new QVBoxLayout(this);
    if (pdfVariant())
        outer->setContentsMargins(scaled(s + 20), scaled(s + 35), scaled(s + 20), scaled(s + 20));
    else
        outer->setContentsMargins(scaled(56), scaled(54), scaled(40), scaled(42));
    outer->setSpacing(scaled(12));

    auto *heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    auto *indent = new QLabel(this);
    indent->setFixedWidth(scaled(4));
    titleRow->addWidget(indent);
    m_titleLabel = new ZLiteLabel(tr("Sign in now to free access"), this);
    setPixelFont(m_titleLabel, 16, true);
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setFixedWidth(scaled(306));
    m_titleLabel->setCustomTextPropName(ZDrawHelper::Prop_Content);
    m_titleLabel->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    titleRow->addWidget(m_titleLabel, 1);
    heading->addLayout(titleRow);
    heading->addSpacing(scaled(11));
    // The stretch below the button keeps it at the top when the title wraps onto a second line.
    auto *closeColumn = new QVBoxLayout;
    closeColumn->setContentsMargins(0, 0, 0, 0);
    closeColumn->addWidget(makeCloseButton(16));
    closeColumn->addStretch();
    heading->addLayout(closeColumn);
    outer->addLayout(heading);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 0, scaled(16), 0);
    body->setSpacing(0);
    body->addSpacing(scaled(8));
    // The gap stands between the rows only, so the first one follows the heading's spacing
    // directly and the last one the larger space above the button.
    for (size_t i = 0; i < std::size(CustomBenefits); ++i) {
        if (i > 0)
            body->addSpacing(scaled(12));
        m_rows[i] = new ZDrovGuestNoticeContent(this);
        m_rows[i]->setMinimumHeight(scaled(20));
        m_rows[i]->setText(tr(CustomBenefits[i].text));
        m_rows[i]->setIcon(CustomBenefits[i].icon);
        body->addWidget(m_rows[i]);
    }
    body->addSpacing(scaled(32));
    m_loginButton = new ZLiteButton(this);
    m_loginButton->setText(tr("Sign in"));
    m_loginButton->setFixedSize(ZLiteStyle::dpiScaledSize(286, 40));
    setPixelFont(m_loginButton, 14);
    m_loginButton->applyThemeClass(themeClass + "_loginButton_ostrel");
    m_loginButton->setCursor(Qt::PointingHandCursor);
    // This layout signs in through the cloud service, the normal one through the account SDK.
    connect(m_loginButton, &ZLiteButton::clicked, this, &ZDrovGuestNoticeDlg::onLoginForOverSea);
    body->addWidget(m_loginButton, 0, Qt::AlignHCenter);
    outer->addLayout(body);
    onSkinChanged();
    // The width is fixed, so only the height adapts to the texts.
    adjustSize();
}

int ZDrovGuestNoticeDlg::showDelay()
{
    return guestNoticeCustomLayout() ? CustomShowDelayMs : NormalShowDelayMs;
}

void ZDrovGuestNoticeDlg::scheduleShow(int source, QWidget *anchor, bool popupMode)
{
    // A notice that is up and stays open on request is left untouched while a conflicting window
    // shows; a new request would only start a show that onDelayShow() refuses.
    if (keepsOpenOnRequest() && isVisible() && guestNoticeConflictWindowShown())
        return;
    m_source = source;
    m_anchor = anchor;
    // A hide still waiting from before must not take away the notice now asked for. Requests that
    // follow each other closely begin the delay again, so they end in one show.
    m_showTimer.stop();
    m_hideTimer.stop();
    m_showTimer.start(showDelay());
    m_shownAt.restart();
    if (popupMode) {
        // Saved only on entering popup mode. A second popup request would otherwise save the popup
        // flags as the ones to return to.
        if (!m_popupMode)
            m_savedWindowFlags = windowFlags();
        m_popupMode = true;
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    } else if (m_popupMode) {
        // Cleared first, because setWindowFlags() hides a visible window and hideEvent() would
        // then restore the flags a second time.
        m_popupMode = false;
        setWindowFlags(m_savedWindowFlags);
    }
}

void ZDrovGuestNoticeDlg::onDelayShow()
{
    // The notice speaks to a guest: a click on a signed-in account's avatar asks for it as well.
    if (guestNoticeConflictWindowShown() || accountSignedIn())
        return;
    // The conflict and the sign-in were tested only now, not at the request, as either can change
    // during the delay. A show that was refused is neither reported nor recorded.
    const QString from = reportName();
    dozovov::postEvent("guest_loginprompt_show", {{"show_from", from}, {"login_kind", loginKind()}});
    reportOverseaGuide("show", "signin_tips");
    if (guestNoticeCustomLayout()) {
        zrt::ZCommonSettings common;
        // A missing setting reads as an empty string, which is not "false" and so counts as the
        // first show. That show ignores the pointer's leaving and gets its own hide timer of 5
        // seconds; the value stored next makes later shows behave normally.
        m_leaveKeepsOpen = common.value("isFirstGuestShow").toString() != QLatin1String("false");
        if (m_leaveKeepsOpen) {
            common.setValue("isFirstGuestShow", "false");
            m_hideTimer.start(FirstShowHideDelayMs);
        }
    }
    ZDrovPluginSettings plugins;
    plugins.beginGroup("zdrovaccountpanel");
    plugins.setValue("lastShowAccountPanelTime", QDateTime::currentMSecsSinceEpoch());
    plugins.endGroup();
    popupAtAnchor();
}

// Works out where the notice's top left corner belongs beside the anchor, with the body's outer
// edge near the anchor's outer edge, mirrored for right-to-left layouts. placeBeside() then
// corrects the place for the screen.
void ZDrovGuestNoticeDlg::popupAtAnchor()
{
    // Asked for again while it shows, as when the anchor has the pointer once more, the notice stays and only moves to
    // its anchor: hidden and shown again, it would blink, and a screen reader would hear it once more.
    const bool shown = isVisible();
    m_screenShift = {};
    if (m_anchor) {
        const QRect local = m_anchor->rect();
        const QPoint topLeft = m_anchor->mapToGlobal(local.topLeft());
        const QPoint bottomRight = m_anchor->mapToGlobal(local.bottomRight());
        const int s = scaled(guestNoticeShadowMargin());
        const int w = width();
        const int gap = scaled(AnchorGap);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The shadow's margin reaches up over the anchor. With the anchor's bottom at 60, a gap of
        // 5 and a margin of 20, the window starts at 45 and the normal body at 45 + 33 = 78; the
        // corner, 16 high, fills the space between from 63.
        const int y = bottomRight.y() + gap - s;
        int x;
        if (guestNoticeCustomLayout()) {
            const int overhang = scaled(CustomOverhang);
            x = rtl ? topLeft.x() + (gap - overhang) - s : bottomRight.x() + (overhang - w - gap) + s;
        } else {
            const int overhang = scaled(NormalOverhang);
            // Example at 100%, left to right: an anchor ending at 1000 and a width of 438 give
            // 1000 + 1 - 438 + 20 = 583. Less its right margin the window then ends at 583 + 438 -
            // 20 = 1001, one past the anchor.
            x = rtl ? topLeft.x() - overhang - s : bottomRight.x() + (overhang - w) + s;
        }
        placeBeside(QPoint(x, y));
    }
    // A visible notice gets no show event, so the work of showEvent() is done by hand.
    if (shown) {
        followAnchor();
        raise();
    } else {
        show();
    }
}

// Takes the place the notice would have if the screen had no edges and moves it to the nearest one
// that fits. m_above, m_cornerAimed and m_cornerAim record how the corner is to be drawn, and
// m_screenShift how far the notice was moved from the wanted place.
void ZDrovGuestNoticeDlg::placeBeside(QPoint beside)
{
    const bool wasAbove = m_above;
    const bool wasAimed = m_cornerAimed;
    // Both are reset before anything is measured, since cornerRect() reads them; the corner has to
    // be measured in its plain position first.
    m_above = false;
    m_cornerAimed = false;
    QPoint place = beside;
    const QScreen *screen = nullptr;
    if (m_anchor) {
        screen = zlite::anchorScreen(QRect(m_anchor->mapToGlobal(QPoint()), m_anchor->size()));
        if (!screen)
            screen = m_anchor->screen();
    }
    if (screen) {
        // The shadow may fall off the screen; the body and the corner beside it may not. Where there is no room below
        // the anchor, the notice opens above it, as far from it, its corner below the body pointing down at it.
        const QRect area = screen->availableGeometry();
        const QRect anchor(m_anchor->mapToGlobal(QPoint()), m_anchor->size());
        const QRect body = bodyRect();
        QRect placedBody = body.translated(place);
        if (zlite::openAboveIfNoRoomBelow(anchor, placedBody, area)) {
            m_above = true;
            place = placedBody.topLeft() - body.topLeft();
        }
        // Measured after m_above is settled, because the corner lies on the other side of the body
        // then.
        const QRect shown = (body | cornerRect()).translated(place);
        // Gives the distance to move one axis back into the area. In an area from 0 to 1919, a
        // span from 1600 to 2000 moves by -81. One from 100 to 2100 is too long to fit and moves
        // by -100 only, so that its start stays in view.
        const auto shift = [](int start, int end, int areaStart, int areaEnd) {
            if (end > areaEnd)
                return qMax(areaStart - start, areaEnd - end);
            return start < areaStart ? areaStart - start : 0;
        };
        const int dx = shift(shown.left(), shown.right(), area.left(), area.right());
        // Above the anchor the height is already settled by the call that opened it there, and a
        // vertical shift could push the notice over the anchor.
        place += QPoint(dx, m_above ? 0 : shift(shown.top(), shown.bottom(), area.top(), area.bottom()));
        // The corner stands where the notice puts it for an avatar with its text. It points at the middle of what
        // shows of a narrower anchor, such as the avatar's picture alone, which it would otherwise miss; moved along
        // the edge, it stays over the point of the anchor that it points at, wherever the window manager puts the
        // window in the end.
        const QRect corner = cornerRect().translated(beside);
        // Only the part of the anchor that is on the screen can be pointed at; if none is, the
        // corner does not count as missing it.
        const QRect target = anchor & area;
        const int tip = corner.left() + corner.width() / 2;
        const bool misses = target.isValid() && (tip < target.left() || tip > target.right());
        if (misses || dx != 0) {
            // The aim is the screen position of the corner's left edge. For a target of 32 pixels
            // from 1000 and a corner 16 wide it is 1000 + 16 - 8 = 1008. If the notice was only
            // shifted, the aim is where the corner would have stood without the shift.
            m_cornerAim = misses ? target.left() + target.width() / 2 - corner.width() / 2 : corner.left();
            m_cornerAimed = true;
        }
    }
    move(place);
    // Lets followAnchor() find the wanted place again by subtracting this from pos(), so that
    // screen corrections do not add up.
    m_screenShift = pos() - beside;
    // The window's shape and picture change only if the corner changed sides, is aimed now or was
    // aimed before; a plain move needs neither.
    if (m_above != wasAbove || m_cornerAimed || wasAimed) {
        updateShape();
        update();
    }
}

void ZDrovGuestNoticeDlg::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // An aimed corner is fixed to a point of the screen, so its place inside the window changes
    // with each move.
    if (m_cornerAimed) {
        updateShape();
        update();
    }
}

void ZDrovGuestNoticeDlg::followAnchor()
{
    // The size comes first, since the placement below measures the body.
    adjustSize();
    // The notice follows the anchor from where it would stand beside it, and is kept on the screen from there.
    if (m_anchor) {
        const QPoint beside = pos() - m_screenShift;
        // Stored from the anchor's lower left corner, the same point that eventFilter() adds it
        // to. With that point at 900,61 and the wanted place at 583,45 the offset is -317,-16.
        m_followOffset = beside - (m_anchor->mapToGlobal(QPoint()) + QPoint(0, m_anchor->height()));
        placeBeside(beside);
    }
    updateShape();
}

void ZDrovGuestNoticeDlg::showEvent(QShowEvent *event)
{
    followAnchor();
    QWidget::showEvent(event);
}

// Watches without consuming: the result is false on each path, so the watched widgets still get
// their events.
bool ZDrovGuestNoticeDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The main window's idle moments are when the conflicting windows are looked for.
    if (event->type() == ZIdleEvent::EventType) {
        conflictHide();
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
        return false;
    // The conflict check may hide the notice, and then there is nothing left to move.
    if (!isVisible() || conflictHide())
        return false;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window || !m_anchor)
        return false;
    const ZDrovHeaderBarBase *bar = window->headerBar();
    const bool followed = watched == window || watched == window->centralArea()
                          || (bar && watched == static_cast<QObject *>(bar->headerAvatar()));
    if (followed) {
        // Starts from the wanted place and not from the present one, so a notice that was pushed
        // back at the screen's edge returns to its normal place once there is room again.
        placeBeside(m_anchor->mapToGlobal(QPoint()) + QPoint(0, m_anchor->height()) + m_followOffset);
    }
    return false;
}

bool ZDrovGuestNoticeDlg::conflictHide()
{
    // The cheap tests come first; the search for other windows runs only for a notice that is
    // visible and past its grace time.
    if (!isVisible() || !m_shownAt.isValid() || m_shownAt.elapsed() <= ConflictGraceMs)
        return false;
    if (!guestNoticeConflictWindowShown())
        return false;
    m_shownAt.restart();
    reportClick("conflict");
    hide();
    return true;
}

// Decides how a request to hide is met. If no window of the application is active, the notice goes
// at once. If it does not stay open on request, it goes after 300 ms unless onDelayHide() finds
// the pointer on it. If it does stay open, only an immediate request or a change of page hides it,
// and others are ignored.
void ZDrovGuestNoticeDlg::hideByRequest(bool immediate, bool pageChanged)
{
    if (drovApp && !QApplication::activeWindow()) {
        m_showTimer.stop();
        hide();
        return;
    }
    if (!keepsOpenOnRequest()) {
        m_showTimer.stop();
        m_hideTimer.start(HideDelayMs);
    } else if (immediate || pageChanged) {
        // A show still waiting would bring back the notice that this hide took away.
        m_showTimer.stop();
        hide();
    }
}

void ZDrovGuestNoticeDlg::scheduleHide(bool immediate)
{
    hideByRequest(immediate, false);
}

void ZDrovGuestNoticeDlg::on_centralArea_pageChanged(ZDrovPage *)
{
    hideByRequest(false, true);
}

QRect ZDrovGuestNoticeDlg::bodyRect() const
{
    const int s = scaled(guestNoticeShadowMargin());
    // The body without shadow and corner room, one pixel further in on three sides. A normal
    // window of 438 by 284 gives a body at 21,33 that is 396 wide and 230 high.
    return rect().adjusted(s + 1, s + scaled(BodyTopInset), -(s + 1), -(s + 1));
}

// Tests the body and not the window, so a pointer that rests on the shadow's margin does not hold
// the notice open.
void ZDrovGuestNoticeDlg::onDelayHide()
{
    // The pointer keeps a guest's notice open, not one that a sign-in has made untrue.
    if (accountSignedIn() || !bodyRect().contains(mapFromGlobal(QCursor::pos())))
        hide();
}

void ZDrovGuestNoticeDlg::leaveEvent(QEvent *event)
{
    // During the first show of the custom layout the 5-second timer alone counts the time, and the
    // pointer's leaving must not replace it with the short one.
    if (!m_leaveKeepsOpen) {
        if (drovApp && !QApplication::activeWindow()) {
            m_showTimer.stop();
            hide();
        } else if (!keepsOpenOnRequest()) {
            m_showTimer.stop();
            m_hideTimer.start(HideDelayMs);
        }
        reportClick("closeHover");
    }
    QWidget::leaveEvent(event);
}

void ZDrovGuestNoticeDlg::hideEvent(QHideEvent *event)
{
    // Popup mode lasts for one show; the flag is cleared before the window flags change, so a hide
    // event caused by that change does not come in here again.
    if (m_popupMode) {
        m_popupMode = false;
        setWindowFlags(m_savedWindowFlags);
    }
    m_pointerPlate.forget();
    QWidget::hideEvent(event);
    // Sent last, so a receiver that asks for a new show at once finds the window flags restored.
    emit guestNoticeHide();
}

QString ZDrovGuestNoticeDlg::reportName() const
{
    const SourceRow *row = sourceRow(m_source);
    return row ? QString::fromLatin1(row->reportName) : QString();
}

void ZDrovGuestNoticeDlg::reportClick(const QString &click) const
{
    dozovov::postEvent("guest_loginprompt_click",
                       {{"show_from", reportName()}, {"click", click}, {"login_kind", loginKind()}});
}

void ZDrovGuestNoticeDlg::onLogin()
{
    reportClick("login");
    if (zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr) {
        // The id is kept until the login's outcome arrives in onLoginStatusChanged(), which hands
        // it back to the SDK. Without an SDK the click only hides the notice.
        m_confirmId = sdk->generateConfirmId();
        const SourceRow *row = sourceRow(m_source);
        sdk->login({{"src", Subscriber},
                    {"bizSrcDetail", row ? QString::fromLatin1(row->bizSrcDetail) : QString()},
                    {"confirmId", m_confirmId}});
    }
    hide();
}

void ZDrovGuestNoticeDlg::onLoginForOverSea()
{
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    // Nothing is reported and the notice stays if there is no cloud service or it is already
    // logged in.
    if (!cloud || cloud->isLogined())
        return;
    cloud->login(ZCloudSvrProxy::AdType::None,
                 "|ostrelBiz:ardo_office_page;topbar;portrait_hover_signin;signin;no_pay;",
                 "|detailLoginSrc:warning_page");
    reportOverseaGuide("click", "signin_tips_sign");
    hide();
}

void ZDrovGuestNoticeDlg::onClose()
{
    reportClick("close");
    hide();
    reportOverseaGuide("click", "signin_tips_close");
}

void ZDrovGuestNoticeDlg::onLoginStatusChanged()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    if (!sdk)
        return;
    // For an account that has signed in, even the delayed hide succeeds with the pointer on the
    // notice, because onDelayHide() tests the sign-in first.
    if (const zacctoutsdk::IAccount *account = sdk->getAccount(Subscriber); account && account->isLogined())
        scheduleHide(true);
    // The exchange empties the member before the SDK is called, so one id is handed over once,
    // even if the call brings another status change.
    if (!m_confirmId.isEmpty())
        sdk->confirmLoginSuccess(std::exchange(m_confirmId, QString()));
}

void ZDrovGuestNoticeDlg::paintEvent(QPaintEvent *)
{
    const QString themeClass = metaObject()->className();
    QPainter painter(this);
    paintBody(&painter, ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Border, QColor(202, 69, 74)),
              ZDrawHelper::getColorFromTheme(themeClass, ZDrawHelper::Prop_Background, Qt::white));
    // The shadow's margin lies over the anchor's lower edge, and the pointer that rests there rests on the anchor,
    // which keeps its hover.
    m_pointerPlate.follow(this, bodyRect() | cornerRect());
}

// Draws the body and its corner for two users: paintEvent() with the theme's colours and
// updateShape() in black to find the window's shape. What is drawn here is therefore also what
// remains of the window without translucency.
void ZDrovGuestNoticeDlg::paintBody(QPainter *painter, const QColor &border, const QColor &background) const
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(QPen(border, 1));
    painter->setBrush(background);
    const int radius = scaled(guestNoticeCustomLayout() ? 12 : 3);
    // A pen of one pixel centred on the body's edge would spread over two at the screen's own scale.
    const qreal half = 0.5;
    painter->drawRoundedRect(QRectF(bodyRect()).adjusted(half, half, -half, -half), radius, radius);
    if (m_above) {
        // Below the body the corner points down: the same picture, upside down.
        const QRect corner = cornerRect();
        painter->save();
        // Flips about the corner's own middle, so it fills the same rectangle. For a corner from
        // 230 to 245 the shift is 476: the edge at 230 goes to 246 and the one at 246 to 230.
        painter->translate(0, corner.top() + corner.bottom() + 1);
        painter->scale(1, -1);
        painter->drawPixmap(corner, m_cornerPixmap);
        painter->restore();
    } else {
        painter->drawPixmap(cornerRect(), m_cornerPixmap);
    }
}

// Gives the corner's place in window coordinates from the source, the side, the layout direction
// and the aim, in that order. It depends on members that placeBeside() sets, so the result is
// valid only for the present placement.
QRect ZDrovGuestNoticeDlg::cornerRect() const
{
    const int s = scaled(guestNoticeShadowMargin());
    const bool shifted = m_source == StartPage || m_source == LoginClosed;
    // The picture's size is in device pixels; dividing by its ratio gives the window's own units.
    QRect corner(QPoint(), m_cornerPixmap.size() / m_cornerPixmap.devicePixelRatio());
    corner.moveLeft(s + scaled(shifted ? CornerX - StartPageShift : CornerX));
    const QRect body = bodyRect();
    // On either side the corner shares one row of pixels with the body's edge, and since it is
    // drawn later it covers the border there.
    if (m_above)
        corner.moveTop(body.bottom());
    else
        corner.moveBottom(body.top());
    corner = QStyle::visualRect(layoutDirection(), rect(), corner);
    if (m_cornerAimed) {
        // Within the body's straight edge.
        const int radius = scaled(guestNoticeCustomLayout() ? 12 : 3);
        const int least = body.left() + radius;
        // Keeps the upper bound from falling below the lower one, which qBound() requires. With a
        // normal body from 21 to 416, a radius of 3 and a corner 16 wide, the range is 24 to 398:
        // an aim of 1008 in a window at 583 would be 425 and is held at 398.
        const int most = qMax(least, body.right() - radius - corner.width() + 1);
        corner.moveLeft(qBound(least, m_cornerAim - geometry().x(), most));
    }
    return corner;
}

void ZDrovGuestNoticeDlg::applyShadow(int blur, const QColor &color, int offset)
{
    // Where windows cannot be translucent no shadow is set, and updateShape() cuts the margin away
    // instead.
    if (!ZLiteStyle::supportsTranslucentWindows())
        return;
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(blur);
    shadow->setColor(color);
    shadow->setOffset(0, offset);
    setGraphicsEffect(shadow);
}

void ZDrovGuestNoticeDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cut shape belongs to one size of the window and has to be made again for the new one.
    updateShape();
}

void ZDrovGuestNoticeDlg::updateShape()
{
    // Without a compositor the shadow's margin would show black: the window keeps what it draws, the body with its
    // border and the corner, at the screen's own pixels. A pixel of an edge that is drawn in part shows the drawing
    // blended with the window's ground, as an edge shows on a light page.
    if (ZLiteStyle::supportsTranslucentWindows())
        return;
    constexpr int DrawnInPart = 100;
    zlite::cutToShape(
        this, [this](QPainter *painter) { paintBody(painter, Qt::black, Qt::black); }, DrawnInPart);
}

void ZDrovGuestNoticeDlg::onSkinChanged()
{
    const QColor text =
        ZDrawHelper::getColorFromTheme(metaObject()->className(), ZDrawHelper::Prop_Text, QColor("#6D7582"));
    // The normal layout fills fewer slots than the custom one, so empty ones are passed over.
    for (ZDrovGuestNoticeContent *row : m_rows) {
        if (row)
            row->setTextColor(text);
    }
    m_cornerPixmap = ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("GuestCorner", this),
                                             ZLiteStyle::dpiScaledSize(CornerSize, CornerSize), this);
    update();
}
