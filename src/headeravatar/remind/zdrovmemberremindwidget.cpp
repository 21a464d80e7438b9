/*
 * Shows a short membership reminder as a button in the window's header, with a tip that opens on
 * hover or by keyboard. updateRemindInfo takes the reminder as JSON, builds its tip, checks it
 * against the signed-in account and only then fills in text, level and colours. Hover, the Down
 * key and accessibility requests lead either to that tip or to a signal asking for the account
 * panel, while clicks leave through another signal. Timer, focus and window events close the tip
 * again. The text colour is chosen for the level's colours, and those are then adjusted to it when
 * painted.
 */
#include "zdrovmemberremindwidget.h"

#include "readabletextcolour.h"
#include "zdrovvipconsumetips.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "style/skin/zdrovskin.h"
#include "util/widgets/remindertip.h"
#include "zrt/product.h"
#include "zrt/zcc.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>

namespace {

using Page = ZDrovPluginWidget;

constexpr int MaxTextLength = 5;
constexpr int Radius = 4;
// The tip hangs below the widget, its right edge in line with the widget's, and points up at it.
constexpr int TipAnchorSpacing = 6;
// How long the pointer may take from the reminder over to its tip.
constexpr int TipLeaveGraceMs = 300;
constexpr QSize TipArrowSize(18, 8);
constexpr int ContentMargins[] = {6, 2, 6, 2};
constexpr double SecondsPerDay = 86400.0;
constexpr int ThemeFillLevel = 9;
constexpr char ThemeClass[] = "ZDrovMemberRemindWidget";
constexpr char NewThemeClass[] = "ZDrovMemberRemindWidget-New";
// "btn_type" values.
constexpr int TextTip = 0;
// This kind and TextTip share one tip class; the difference that counts here is that this one also
// needs a "btn_text" before it may open.
constexpr int LinkButtonTip = 1;
constexpr int FilledButtonTip = 2;

// Three colours for the left edge, middle and right edge of the gradient. With a palette they are
// looked up by keys in the theme; with a null palette the fixed values count, as alpha, red, green
// and blue. 0xD9FFC87C is thus FFC87C at 217 / 255, about 85 % opaque.
struct LevelColours
{
    int level;
    const char *palette;
    const char *keys[3];
    QRgb fixed[3];
};

// Levels 3 to 8 are fixed colours; the others come from the theme.
constexpr LevelColours Levels[] = {
    {1, "CommonPalette", {"warning-01", "warning-02", "warning-03"}, {}},
    {2, "CommonPalette", {"error-01", "error-02", "error-03"}, {}},
    {3, nullptr, {}, {0xD9FFC87C, 0x99FFC87C, 0xF2FFC87C}},
    {4, nullptr, {}, {0xD904B8AE, 0x9904B8AE, 0xF204B8AE}},
    {5, nullptr, {}, {0xD94DBF60, 0xD94DBF60, 0xD94DBF60}},
    {6, nullptr, {}, {0x99498FF2, 0x66498FF2, 0x66498FF2}},
    {7, nullptr, {}, {0x994DBF60, 0x664DBF60, 0xF24DBF60}},
    {8, nullptr, {}, {0xD942B386, 0x9942B386, 0xF242B386}},
    {9, "CommonThemePalette", {"kd-color-fill-base", "kd-color-fill-light", "kd-color-fill-regular"}, {}},
};
// Serves level 0 and any other level that the table does not list.
constexpr LevelColours DefaultLevel = {
    0, "CommonPalette", {"theme-common-01", "theme-common-02", "theme-common-03"}, {}};

const QStringList &listedTypes()
{
    static const QStringList types{"12", "20", "40", "vip_pro", "vip_pro_plus", "vip_ai", "vip_365"};
    return types;
}

// Privileges are looked up under the listed keys, so the reminder's three names are turned into
// them first: "svip" is searched as "40". A type that is not one of the names passes through
// unchanged and is left for the caller to check against the list.
QString translatedType(const QString &type)
{
    if (type == QLatin1String("vip"))
        return QStringLiteral("20");
    if (type == QLatin1String("plexa"))
        return QStringLiteral("12");
    if (type == QLatin1String("svip"))
        return QStringLiteral("40");
    return type;
}

// Null covers a missing application, SDK or account as well as one that is not logged in, so
// callers need a single check.
zacctoutsdk::IAccount *signedInAccount()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    return account && account->isLogined() ? account : nullptr;
}

// isRemindEligible writes the day limit under this key and onPrivilegeDetailChange reads it back.
// The user id in it keeps the limit of one account from being applied to another on the same
// machine.
QString expireDayKey()
{
    ZLumoIpcLoginCache login;
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        cloud->getUserLoginInfo(&login);
    return zrt::zcc::pluginPerfix() + "zdrovane/" + login.userID + "/expireday";
}

QString applicationSource()
{
    const QString name = zrt::appName();
    if (name.compare(QLatin1String("ardo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("main_doc");
    if (name == QLatin1String("slyd"))
        return QStringLiteral("main_slyd");
    if (name.compare(QLatin1String("calq"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("main_calq");
    if (zrt::componentType() == zrt::ComponentPdf)
        return "main_" + name;
    return QStringLiteral("main_other");
}

QString membershipName(const QString &type)
{
    return type == QLatin1String("vip") ? QStringLiteral("ardovip") : QStringLiteral("plexavip");
}

// The membership is derived from the reminder's own "type", before any translation, so this needs
// the original JSON.
void postProfilePopup(const QString &action, const QString &tipsType, const QString &bussType,
                      const QJsonObject &remind)
{
    dozovov::postEvent(
        QStringLiteral("vas_profile_popup"),
        {{QStringLiteral("user_action"), action},
         {QStringLiteral("tips_type"), tipsType},
         {QStringLiteral("type"), bussType},
         {QStringLiteral("source"), applicationSource()},
         {QStringLiteral("membership"), membershipName(remind.value(QStringLiteral("type")).toString())}});
}

// The button's text: the first MaxTextLength characters. A character of two halves is kept whole or not at all, so
// that the cut never shows half of one.
QString buttonText(const QString &text)
{
    if (text.size() <= MaxTextLength)
        return text;
    int length = MaxTextLength;
    // Sizes count UTF-16 units. Four letters and an emoji make 6 units, and the fifth is the
    // emoji's first half, so the cut moves back to 4 and shows just the letters.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

bool isHiddenPage(int type)
{
    return type == Page::pageStartPage || type == Page::pageUserCenter;
}

} // namespace

ZDrovMemberRemindWidget::ZDrovMemberRemindWidget(QWidget *parent)
    : ZLiteButton(parent, LargeSize)
    , m_tipLeaveTimer(new QTimer(this))
{
    setCursor(Qt::PointingHandCursor);
    // Leaving the widget starts this timer and entering it again stops it, so a tip closes only
    // after an absence that lasts the whole interval.
    m_tipLeaveTimer->setSingleShot(true);
    m_tipLeaveTimer->setInterval(TipLeaveGraceMs);
    connect(m_tipLeaveTimer, &QTimer::timeout, this, &ZDrovMemberRemindWidget::hideTipsUnlessPointed);
    setAttribute(Qt::WA_Hover);
    // The ring is drawn round the widget's own background, with its radius.
    setFocusBorderEnabled(false);
    setContentsMargins(int(ZLiteStyle::dpiScaled(ContentMargins[0])), int(ZLiteStyle::dpiScaled(ContentMargins[1])),
                       int(ZLiteStyle::dpiScaled(ContentMargins[2])), int(ZLiteStyle::dpiScaled(ContentMargins[3])));
    // The application and its services may be missing; the widget then works without their
    // updates.
    if (zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr)
        connect(sdk, &zacctoutsdk::ZAccountSdkProxy::privilegeInfoChangedWithDetail, this,
                &ZDrovMemberRemindWidget::onPrivilegeDetailChange);
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        connect(skin, &ZDrovSkin::skinChanged, this, &ZDrovMemberRemindWidget::onSkinChanged);
    connect(this, &QAbstractButton::clicked, this, &ZDrovMemberRemindWidget::onClicked);
}

ZDrovMemberRemindWidget::~ZDrovMemberRemindWidget()
{
    if (m_mainWindow)
        m_mainWindow->removeEventFilter(this);
}

// updateRemindInfo leaves the widget hidden even when it accepts a reminder. This tells whether it
// may be shown, which also depends on the page, so the answer can change with setPageType alone.
bool ZDrovMemberRemindWidget::isShowable() const
{
    return m_hasContent && !isHiddenPage(m_pageType);
}

// Just stores the type: a widget that is already visible is not hidden when the new page is one of
// the hidden ones.
void ZDrovMemberRemindWidget::setPageType(int type)
{
    m_pageType = type;
}

void ZDrovMemberRemindWidget::setBussType(const QString &bussType)
{
    m_bussType = bussType;
}

void ZDrovMemberRemindWidget::updateRemindInfo(const QString &category, const QJsonObject &remind)
{
    // Hiding and clearing come first, so that every early return below leaves the widget without
    // content. hideEvent also closes an open tip on the way.
    setVisible(false);
    m_hasContent = false;
    if (remind.isEmpty() || !remind.value(QStringLiteral("show")).toBool())
        return;
    const QString text = remind.value(QStringLiteral("text")).toString();
    if (text.isEmpty())
        return;
    // The new data and tip replace the old ones before the account is checked. A reminder refused
    // by that check therefore still removes the earlier tip, while one refused above leaves the
    // earlier data and tip in place.
    m_remindInfo = remind;
    setupTips(remind);
    if (!isRemindEligible(remind))
        return;
    postProfilePopup(QStringLiteral("show_tips"), QStringLiteral("tips"), m_bussType, remind);
    dozovov::postEvent(QStringLiteral("quorvin_show"),
                       {{QStringLiteral("mk_key"), m_remindInfo.value(QStringLiteral("mk_key")).toString()}});
    m_pcCs = remind.value(QStringLiteral("pc_cs")).toString();
    setText(buttonText(text));
    // Assistive tools get the whole text, not the cut one on the button.
    dozovov::setSpokenName(this, text);
    m_hasContent = true;
    m_payConfig = remind.value(QStringLiteral("payconfig")).toString();
    if (m_payConfig.isEmpty())
        m_payConfig = QStringLiteral("vip");
    m_category = category;
    m_level = remind.value(QStringLiteral("level")).toInt();
    updateColours();
    applyThemeClass(QString::fromLatin1(m_level == ThemeFillLevel ? ThemeClass : NewThemeClass), false);
    update();
}

// Decides whether the reminder fits the account's real privileges. "other" needs no account at
// all; for the rest the type must be listed and known to the account, and then every listed
// privilege is looked at, since a longer-lasting one can make the reminder pointless.
bool ZDrovMemberRemindWidget::isRemindEligible(const QJsonObject &remind)
{
    QString type = remind.value(QStringLiteral("type")).toString();
    if (type.isEmpty())
        return false;
    if (type == QLatin1String("other"))
        return true;
    type = translatedType(type);
    if (!listedTypes().contains(type))
        return false;
    // A "day" that is missing or not a whole number becomes -1 and refuses the reminder; 0 is a
    // valid limit.
    const int day = remind.value(QStringLiteral("day")).toInt(-1);
    if (day < 0)
        return false;
    const zacctoutsdk::IAccount *account = signedInAccount();
    if (!account)
        return false;
    QDateTime readAt;
    QMap<QString, zacctoutsdk::ZPrivilegeInfo> privileges;
    if (account->queryPrivileges(readAt, privileges) != 0 || !privileges.contains(type))
        return false;
    // Stored before the expiry checks below, so the limit is replaced even when one of them
    // refuses the reminder.
    zrt::zcc::setValue(expireDayKey(), QString::number(day));

    const QDateTime now = QDateTime::currentDateTime();
    const qint64 nowSecs = now.toSecsSinceEpoch();
    const QString kind = remind.value(QStringLiteral("msg_type")).toString();
    // With a limit of 7 days, a "20" that ends in 3 days and a "40" that ends in 30, the "40"
    // refuses an "expire" reminder about the "20".
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it) {
        if (!listedTypes().contains(it.key()))
            continue;
        const qint64 exp = it->expiry.toSecsSinceEpoch();
        if (kind == QLatin1String("expire")) {
            // daysTo counts calendar dates, whereas the last branch counts elapsed time. From
            // 01:00 today to 23:00 tomorrow is 1 day here, but about 1.92 days there, so a limit
            // of 1 passes here and fails there.
            if (exp > nowSecs && now.daysTo(it->expiry) > day)
                return false;
            // Only the reminded type must still be running; other listed privileges may have
            // lapsed already.
            if (exp <= nowSecs && it.key() == type)
                return false;
        } else if (kind == QLatin1String("expired")) {
            // Any listed privilege that still runs, not just the reminded one, refuses the news of
            // an expiry.
            if (exp > nowSecs)
                return false;
        } else if (exp > nowSecs && double(exp - nowSecs) / SecondsPerDay > day) {
            return false;
        }
    }
    return true;
}

// Works with the stored day limit rather than the current reminder. It can only hide the widget,
// never show it, and m_hasContent stays as it was. Without a signed-in account, or when the query
// fails, the widget is left alone.
void ZDrovMemberRemindWidget::onPrivilegeDetailChange()
{
    const zacctoutsdk::IAccount *account = signedInAccount();
    if (!account)
        return;
    QDateTime readAt;
    QMap<QString, zacctoutsdk::ZPrivilegeInfo> privileges;
    if (account->queryPrivileges(readAt, privileges) != 0)
        return;
    const int day = zrt::zcc::value(expireDayKey()).toInt();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    static const QStringList names{"vip", "plexa", "svip"};
    for (auto it = privileges.cbegin(); it != privileges.cend(); ++it) {
        if (!names.contains(it.key()) && !listedTypes().contains(it.key()))
            continue;
        const qint64 exp = it->expiry.toSecsSinceEpoch();
        if ((exp <= now || double(exp - now) / SecondsPerDay <= day) && isVisible())
            setVisible(false);
    }
}

// Reads the three colours once and keeps them, so it has to run again whenever the level or the
// skin changes. A colour may come out invalid; textColour and paintEvent test for that before they
// rely on the three.
void ZDrovMemberRemindWidget::updateColours()
{
    const LevelColours *scheme = &DefaultLevel;
    for (const LevelColours &entry : Levels)
        if (entry.level == m_level)
            scheme = &entry;
    QColor *colours[] = {&m_colour1, &m_colour2, &m_colour3};
    for (int i = 0; i < 3; ++i)
        *colours[i] = scheme->palette ? ZDrawHelper::getColorFromTheme(
                          QString::fromLatin1(scheme->palette), QString::fromLatin1(scheme->keys[i]), QColor(), true)
                                      : QColor::fromRgba(scheme->fixed[i]);
}

ZDrovVipConsumeNoneBtnTip *ZDrovMemberRemindWidget::noneBtnTip() const
{
    return m_noneBtnTip;
}

ZDrovVipConsumeTip *ZDrovMemberRemindWidget::consumeTip() const
{
    return m_consumeTip;
}

QColor ZDrovMemberRemindWidget::colour(int index) const
{
    const QColor colours[] = {m_colour1, m_colour2, m_colour3};
    return index >= 0 && index < 3 ? colours[index] : QColor();
}

// The text lies across the whole gradient, so one colour has to read on all three stops. It is
// judged against the level's plain colours, not those of shownColour: shownColour calls this
// method, and using it here would recurse without end.
QColor ZDrovMemberRemindWidget::textColour() const
{
    const QColor wanted = themeColor(ZDrawHelper::Prop_Text);
    if (!m_colour1.isValid() || !m_colour2.isValid() || !m_colour3.isValid())
        return wanted;
    return readableTextColour(wanted, {m_colour1, m_colour2, m_colour3}, headerBackground());
}

// The levels' colours are fixed or translucent, and lie on the header's background, which follows the skin.
QColor ZDrovMemberRemindWidget::headerBackground() const
{
    // The level's colours show through to this one. The blue of level 3, 124 at about 85 %,
    // becomes roughly 144 on a white header, which is why contrast cannot be judged from the level
    // alone.
    const QWidget *under = parentWidget();
    return under ? ZDrawHelper::getColorFromTheme(ZDrawHelper::getObjectThemeClassName(under),
                                                  QStringLiteral("background"), under->palette().window().color())
                 : palette().window().color();
}

// The second half of the adjustment: textColour has settled on one colour for all stops, and a
// stop on which it still does not read is moved away from it. An invalid colour is passed on as it
// is.
QColor ZDrovMemberRemindWidget::shownColour(int index) const
{
    const QColor level = colour(index);
    return level.isValid() ? readableBackground(level, headerBackground(), textColour()) : level;
}

void ZDrovMemberRemindWidget::drawText(QPainter *painter, const QRect &rect, const ZStyleOptionLiteButton &option) const
{
    // The button's own drawing, in a colour that reads on the level's background.
    const QFontMetrics metrics(option.font);
    // Measured with the same mnemonic flag as the drawing, so that an ampersand marking a shortcut
    // does not count towards the width.
    const bool fits = metrics.size(Qt::TextShowMnemonic, option.text).width() <= rect.width();
    painter->save();
    painter->setFont(option.font);
    painter->setPen(textColour());
    painter->drawText(rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip,
                      fits ? option.text
                           : metrics.elidedText(option.text, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic));
    painter->restore();
}

// The stored colours would otherwise stay those of the old skin; the header's background needs no
// refresh, being read at each use.
void ZDrovMemberRemindWidget::onSkinChanged()
{
    updateColours();
    update();
}

void ZDrovMemberRemindWidget::deleteTips()
{
    // A tip of either kind from an earlier update would still pop up with stale data.
    if (m_noneBtnTip)
        m_noneBtnTip->deleteLater();
    if (m_consumeTip)
        m_consumeTip->deleteLater();
    // deleteLater keeps the old tips alive until control is back in the event loop, which matters
    // when an update comes from a tip's own signal. The pointers are cleared at once, so nothing
    // here opens or tests a tip that is on its way out.
    m_noneBtnTip = nullptr;
    m_consumeTip = nullptr;
}

void ZDrovMemberRemindWidget::setupTips(const QJsonObject &remind)
{
    if (remind.isEmpty())
        return;
    if (drovApp) {
        QWidget *window = ZDrovApplication::findRelativeDrovMainWindow(this);
        // The filter is to sit on one window only, so it leaves the old window before moving to a
        // new one. Updates within the same window change nothing.
        if (window && window != m_mainWindow) {
            if (m_mainWindow)
                m_mainWindow->removeEventFilter(this);
            m_mainWindow = window;
            window->installEventFilter(this);
        }
    }
    deleteTips();
    // A missing "btn_type" reads as 0 and gives a text tip; a number outside 0 to 2 gives none.
    m_tipType = remind.value(QStringLiteral("btn_type")).toInt();
    ZLitePopupWidget *tip = nullptr;
    if (m_tipType == TextTip || m_tipType == LinkButtonTip) {
        auto *noneBtn = new ZDrovVipConsumeNoneBtnTip(this, remind);
        // Signal to signal: an action in the tip reaches listeners exactly as a click on the
        // reminder does.
        connect(noneBtn, &ZDrovVipConsumeNoneBtnTip::notifyCloseRemindWidget, this,
                &ZDrovMemberRemindWidget::clickMemberRemindWidget);
        m_noneBtnTip = noneBtn;
        tip = noneBtn;
    } else if (m_tipType == FilledButtonTip) {
        auto *consume = new ZDrovVipConsumeTip(this, remind);
        connect(consume, &ZDrovVipConsumeTip::notifyCloseRemindWidget, this,
                &ZDrovMemberRemindWidget::clickMemberRemindWidget);
        m_consumeTip = consume;
        tip = consume;
    }
    if (!tip)
        return;
    // A tip opens when the pointer comes over the widget, never on a click, so a click that closes one cannot open it
    // again at once: it needs no watch on when it was hidden.
    tip->setAnchorSpacing(int(ZLiteStyle::dpiScaled(TipAnchorSpacing)));
    tip->setArrowVisible(true);
    tip->setArrowSize(ZLiteStyle::dpiScaledSize(TipArrowSize));
    tip->setAnchorOffset({0, 0});
    tip->setPopupAlignment(Qt::AlignRight);
    tip->setImmutableRelatedWindow(m_mainWindow);
}

// A text tip needs only its "hover_text"; one with a link button needs the button's text too, or
// it would open with an empty button.
bool ZDrovMemberRemindWidget::isNoneBtnTipReady() const
{
    if (!m_noneBtnTip)
        return false;
    const QJsonObject &data = m_noneBtnTip->remindJson();
    return !data.isEmpty() && !data.value(QStringLiteral("hover_text")).toString().isEmpty()
           && (data.value(QStringLiteral("btn_type")).toInt() == TextTip
               || !data.value(QStringLiteral("btn_text")).toString().isEmpty());
}

bool ZDrovMemberRemindWidget::isConsumeTipReady() const
{
    if (!m_consumeTip)
        return false;
    const QJsonObject &data = m_consumeTip->remindJson();
    const int type = data.value(QStringLiteral("btn_type")).toInt();
    return !data.isEmpty() && type != TextTip && type != LinkButtonTip
           && !data.value(QStringLiteral("hover_text")).toString().isEmpty()
           && !data.value(QStringLiteral("btn_text")).toString().isEmpty();
}

// setupTips keeps at most one of the two tips, so the order of the checks decides nothing. False
// means that nothing was opened, and callers rely on that.
bool ZDrovMemberRemindWidget::popupReadyTip()
{
    if (isNoneBtnTipReady()) {
        m_noneBtnTip->popup(this);
        return true;
    }
    if (isConsumeTipReady()) {
        m_consumeTip->popup(this);
        return true;
    }
    return false;
}

// Without a tip of its own the reminder's hover asks for the account panel.
bool ZDrovMemberRemindWidget::opensAccountPanel() const
{
    return !m_remindInfo.value(QStringLiteral("hover_tips")).toBool();
}

// Answers for the Down key as well as for accessibility tools, so both are offered the action only
// when it would open something.
bool ZDrovMemberRemindWidget::canAccessibleShowMenu() const
{
    return isShowable() && (opensAccountPanel() || isNoneBtnTipReady() || isConsumeTipReady());
}

void ZDrovMemberRemindWidget::accessibleShowMenu()
{
    if (!canAccessibleShowMenu())
        return;
    // A screen reader can ask for the tip while the focus is elsewhere. No focusOutEvent would
    // follow to close it, so m_tipForKeys is set only if the reminder has the focus.
    if (!opensAccountPanel()) {
        postProfilePopup(QStringLiteral("hover_tips"), QStringLiteral("hover_tips"), m_bussType, m_remindInfo);
        // The tip takes no keys: it goes as they leave the reminder, as the pointer's tip goes as the pointer leaves.
        m_tipForKeys = popupReadyTip() && hasFocus();
        return;
    }
    // The panel that the keys open takes them, and hands them back to the reminder as it closes.
    const QPointer<ZDrovMemberRemindWidget> self = this;
    // The property marks the panel as opened by keys and is valid only while the signal is being
    // delivered; a hover sends the same signal without it.
    setProperty(dozovov::KeyActivationProperty, true);
    emit enterMemberRemindWidget();
    // A receiver may have destroyed this widget, and touching the property then would be a use
    // after deletion.
    if (self)
        setProperty(dozovov::KeyActivationProperty, false);
}

void ZDrovMemberRemindWidget::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Down counts as well, but a held key does not, as its repeats would ask for the
    // tip or panel again and again.
    if (event->key() == Qt::Key_Down && !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat()
        && canAccessibleShowMenu()) {
        event->accept();
        accessibleShowMenu();
        return;
    }
    // Escape is taken only while a tip opened by keys is up; otherwise it goes on to the base
    // class as usual.
    if (event->key() == Qt::Key_Escape && m_tipForKeys) {
        event->accept();
        hideTips();
        return;
    }
    ZLiteButton::keyPressEvent(event);
}

void ZDrovMemberRemindWidget::focusOutEvent(QFocusEvent *event)
{
    if (m_tipForKeys)
        hideTips();
    ZLiteButton::focusOutEvent(event);
}

// Clearing m_tipForKeys hands the next tip back to the pointer's rules, since
// hideTipsUnlessPointed does nothing while it is set.
void ZDrovMemberRemindWidget::hideTips()
{
    m_tipForKeys = false;
    if (m_noneBtnTip)
        m_noneBtnTip->hidePopup();
    if (m_consumeTip)
        m_consumeTip->hidePopup();
}

// The header is the window's own area, so the pointer's moves over it never come as moves over a caption: the tip goes
// once the pointer has left the reminder without going on into the tip.
void ZDrovMemberRemindWidget::hideTipsUnlessPointed()
{
    // A tip opened by keys is closed by the focus, not by the pointer, and a pointer that is back
    // over the reminder keeps its tip.
    if (m_tipForKeys || underMouse())
        return;
    // A tip that the pointer is in, or that the keys were taken into, stays; it goes as they leave it.
    const QPoint cursor = QCursor::pos();
    const QWidget *keys = QApplication::focusWidget();
    const auto stays = [&](const QWidget *tip) {
        return QRect(tip->mapToGlobal(QPoint()), tip->size()).contains(cursor) || (keys && tip->isAncestorOf(keys))
               || ZReminderTip::hasKeys(tip);
    };
    if (m_noneBtnTip && m_noneBtnTip->isVisible() && !stays(m_noneBtnTip))
        m_noneBtnTip->hidePopup();
    if (m_consumeTip && m_consumeTip->isVisible() && !stays(m_consumeTip))
        m_consumeTip->hidePopup();
}

// Leave starts the grace period and still reaches the base class. Enter ends it and is answered
// here in full: each of its paths returns before ZLiteButton::event.
bool ZDrovMemberRemindWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        m_tipLeaveTimer->start();
    if (event->type() == QEvent::Enter) {
        m_tipLeaveTimer->stop();
        if (opensAccountPanel()) {
            emit enterMemberRemindWidget();
            return true;
        }
        postProfilePopup(QStringLiteral("hover_tips"), QStringLiteral("hover_tips"), m_bussType, m_remindInfo);
        if (!m_mainWindow)
            return true;
        // No tip opens over a window in the background, although the hover has been reported by
        // then.
        if (!m_mainWindow->isActiveWindow())
            return false;
        if (popupReadyTip())
            return true;
        return QWidget::event(event);
    }
    return ZLiteButton::event(event);
}

// Watches the main window for what the widget does not see itself. A pointer on the window's frame
// closes the tip at once, without the grace period, unless it is inside the tip or the reminder;
// losing activation closes it in any case. Events are only observed and always passed on.
bool ZDrovMemberRemindWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainWindow && (m_noneBtnTip || m_consumeTip)) {
        if (event->type() == QEvent::NonClientAreaMouseMove) {
            QWidget *tip = m_noneBtnTip ? static_cast<QWidget *>(m_noneBtnTip) : m_consumeTip;
            const QPoint cursor = QCursor::pos();
            const QRect tipRect(tip->mapToGlobal(QPoint()), tip->size());
            const QRect ownRect(mapToGlobal(QPoint()), size());
            if (!tipRect.contains(cursor) && !ownRect.contains(cursor)) {
                if (m_noneBtnTip)
                    m_noneBtnTip->hidePopup();
                else
                    m_consumeTip->hidePopup();
            }
        } else if (event->type() == QEvent::WindowDeactivate) {
            hideTips();
        }
    }
    return QObject::eventFilter(watched, event);
}

// A click, its keys or a screen reader's press.
void ZDrovMemberRemindWidget::onClicked()
{
    dozovov::postEvent(QStringLiteral("quorvin_click"),
                       {{QStringLiteral("mk_key"), m_remindInfo.value(QStringLiteral("mk_key")).toString()},
                        {QStringLiteral("button_name"), QStringLiteral("tips")}});
    emit clickMemberRemindWidget(m_remindInfo, QStringLiteral("click_tips"));
}

void ZDrovMemberRemindWidget::showEvent(QShowEvent *event)
{
    if (isShowable())
        emit showMemberRemindWidget();
    ZLiteButton::showEvent(event);
}

// The tips are windows of their own, which a reminder that goes, as at its tip's click, would leave standing.
void ZDrovMemberRemindWidget::hideEvent(QHideEvent *event)
{
    hideTips();
    ZLiteButton::hideEvent(event);
}

// Paints the focus band and the gradient first and lets the base class draw over them, so the
// button's text ends up on top.
void ZDrovMemberRemindWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    int radius = int(ZLiteStyle::dpiScaled(Radius));
    QRectF area = rect();
    ZStyleOptionLiteButton option;
    // The band needs both states: focus gained by a mouse click alone does not show it.
    initStyleOption(&option);
    // The keyboard's focus is a band of the theme's focus colour, and the background lies inside it.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
        const QString themeClass = getThemeClassName();
        const int width = int(ZLiteStyle::dpiScaled(ZDrawHelper::getHintFromTheme(
            themeClass, QStringLiteral("border-width-focus"), ZDrawHelper::FocusRingWidth)));
        const QColor color = ZDrawHelper::getColorFromTheme(themeClass, QStringLiteral("border-focus"),
                                                            ZDrawHelper::paletteColor(QStringLiteral("focus")), false);
        if (width > 0 && color.isValid()) {
            painter.setRenderHint(QPainter::Antialiasing, radius > 0);
            const QRectF inner = area.adjusted(width, width, -width, -width);
            // Reducing the radius by the band's width keeps both edges parallel: 4 with a band of
            // 1 gives 3. A band wider than the radius gets square inner corners instead of a
            // negative radius.
            const int innerRadius = qMax(0, radius - width);
            // A band, not a filled plate: the level's colours may be translucent.
            QPainterPath ring;
            ring.addRoundedRect(area, radius, radius);
            QPainterPath hole;
            hole.addRoundedRect(inner, innerRadius, innerRadius);
            painter.fillPath(ring.subtracted(hole), color);
            // From here on the gradient fills just the hole, so a translucent level does not mix
            // with the band.
            area = inner;
            radius = innerRadius;
        }
    }
    // A theme without the level's colours leaves the plate of the theme class.
    if (m_colour1.isValid() && m_colour2.isValid() && m_colour3.isValid()) {
        painter.setRenderHint(QPainter::Antialiasing, radius > 0);
        QLinearGradient gradient(area.topLeft(), area.topRight());
        gradient.setColorAt(0, shownColour(0));
        gradient.setColorAt(0.5, shownColour(1));
        gradient.setColorAt(1, shownColour(2));
        QPainterPath path;
        path.addRoundedRect(area, radius, radius);
        painter.fillPath(path, gradient);
    }
    // The base class paints on the same widget, and Qt allows one active painter per device, so
    // this one has to end first.
    painter.end();
    ZLiteButton::paintEvent(event);
}

QString ZDrovMemberRemindWidget::bussType() const
{
    return m_bussType;
}

QString ZDrovMemberRemindWidget::category() const
{
    return m_category;
}

QString ZDrovMemberRemindWidget::pcCs() const
{
    return m_pcCs;
}

// updateRemindInfo replaces an empty "payconfig" with "vip", so "unknown" is not what an accepted
// reminder reports.
QString ZDrovMemberRemindWidget::payConfigOrUnknown() const
{
    return m_payConfig.isEmpty() ? QStringLiteral("unknown") : m_payConfig;
}

QString ZDrovMemberRemindWidget::tipsPosition() const
{
    return "head_tips_" + m_bussType;
}

QString ZDrovMemberRemindWidget::payWindowSource() const
{
    if (m_pageType == Page::pageStartPage)
        return QStringLiteral("public_home2019");
    if (m_pageType == Page::pageCloudServices)
        return QStringLiteral("public_clouddisk");
    return QStringLiteral("public_global");
}

// Goes by the page that was set, unlike applicationSource, which goes by the running application;
// the two can differ within one window.
QString ZDrovMemberRemindWidget::componentOfPage() const
{
    switch (m_pageType) {
    case Page::pageArdo:
        return QStringLiteral("main_doc");
    case Page::pageCalq:
        return QStringLiteral("main_calq");
    case Page::pageSlyd:
        return QStringLiteral("main_slyd");
    case Page::pageMarrel:
        return QStringLiteral("main_pdf");
    default:
        return QStringLiteral("main_other");
    }
}

void ZDrovMemberRemindWidget::openHttpUrlInNewTab(const QString &url)
{
    onOpenDrovNewTab(url);
}

// Opens web addresses only. Any other scheme, or a missing application, window or page, ends the
// call silently, so callers cannot tell whether a tab was opened.
void ZDrovMemberRemindWidget::onOpenDrovNewTab(const QString &url)
{
    if (!drovApp)
        return;
    const QString scheme = QUrl(url).scheme();
    if (scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) != 0
        && scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return;
    // Everything after the first "://" is the address, even when it holds another "://".
    const int separator = url.indexOf(QLatin1String("://"));
    if (separator < 0)
        return;
    // The page gets the address without its scheme: for https the separator is at 5 and the
    // address starts at 8.
    const QString address = url.mid(separator + 3);
    ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    ZDrovPage *page = area->addPage(Page::pageBrowser, address, {});
    ZDrovCentralSubPages *subPages = area->subPages();
    if (!page || !subPages)
        return;
    page->newDocument(QString(), {}, ZDrovPage::ActivateLast, subPages->currentSubPage(), {});
}

QString memberRemindUnusedValue()
{
    return QStringLiteral("unused");
}
