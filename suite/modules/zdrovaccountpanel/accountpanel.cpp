#include "accountpanel.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "headeravatar/remind/zdrovmemberremindwidget.h"
#include "headeravatar/remind/zdrovunreadmessagehandler.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/userfile.h"
#include "pages/model/zdrovpage.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zrt/i18n.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

const char *const Tag = "zdrovaccountpanel";
const QString ThemeClass = QStringLiteral("ZDrovAccountPanel");
const QString NameThemeClass = QStringLiteral("ZDrovAccountPanel_name");
const QString IdThemeClass = QStringLiteral("ZDrovAccountPanel_id");
constexpr int PictureSide = 48;
constexpr int Spacing = 12;
constexpr int LineSpacing = 2;

// A line in the colour and font of its theme class, which follows a change of skin.
void useThemeClass(QLabel *label, const QString &themeClass)
{
    label->setProperty(ZDrawHelper::ObjectThemeClassName, themeClass);
    ZDrawHelper::setWidgetPaletteFromTheme(label);
    label->setFont(ZDrawHelper::getFontFromTheme(themeClass, "text", label->font()));
}

zacctoutsdk::ZAccountSdkProxy *accountSdk()
{
    return zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
}

// The kinds of membership of the login's flags, in the order in which they name it, as the membership item of the
// account menu words them.
struct MembershipKind
{
    bool (*matches)(int type);
    const char *text;
};

const MembershipKind MembershipKinds[] = {
    {&ZDrovCloudSvrProxy::isVipTypeSVip, QT_TRANSLATE_NOOP("AccountPanel", "Super Premium")},
    {[](int type) { return ZDrovCloudSvrProxy::isVipTypeArdoVip(type) && ZDrovCloudSvrProxy::isVipTypePlexa(type); },
     QT_TRANSLATE_NOOP("AccountPanel", "Ardo Premium and Plexa Premium")},
    {&ZDrovCloudSvrProxy::isVipTypeArdoVip, QT_TRANSLATE_NOOP("AccountPanel", "Ardo Premium")},
    {&ZDrovCloudSvrProxy::isVipTypePlexa, QT_TRANSLATE_NOOP("AccountPanel", "Plexa Premium")},
};

/// The account's picture, or the default face, for \a label to show at \a side, at the device pixels of its screen.
QPixmap pictureOf(const zacctoutsdk::IAccount *account, int side, const QLabel *label)
{
    const QString path = account ? account->avatarPath() : QString();
    // Only a file is read, and without waiting: a pipe in the picture's place would hold the panel.
    QPixmap picture;
    if (!path.isEmpty())
        picture.loadFromData(os::readUserFile(path).bytes);
    if (picture.isNull())
        return ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("people_account_normal_zd"), QSize(side, side), label);
    // In a circle and stretched to it, as the header's entry shows it, so that a picture of any shape looks the same in
    // both.
    const qreal ratio = label->devicePixelRatioF();
    const int pixels = qRound(side * ratio);
    QPixmap face(pixels, pixels);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(picture.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawEllipse(face.rect());
    painter.end();
    face.setDevicePixelRatio(ratio);
    return face;
}

} // namespace

AccountPanel::AccountPanel(QWidget *parent)
    : PanelPopup(ThemeClass, parent)
    , m_picture(new QLabel(this))
    , m_name(new QLabel(this))
    , m_id(new QLabel(this))
    , m_membership(new QLabel(this))
    , m_expiry(new QLabel(this))
    , m_reminder(new QLabel(this))
    , m_button(new QPushButton(this))
    , m_infoCenter(new QPushButton(tr("Version And Account Info"), this))
{
    setObjectName("ZDrovAccountPanel");
    // A screen reader names the panel by its title as the keys open it.
    setWindowTitle(tr("Account"));
    // A name is shown as the user chose it, markup and all.
    m_name->setTextFormat(Qt::PlainText);
    m_id->setTextFormat(Qt::PlainText);
    useThemeClass(m_name, NameThemeClass);
    useThemeClass(m_id, IdThemeClass);
    for (QLabel *label : {m_membership, m_expiry, m_reminder})
        label->setTextFormat(Qt::PlainText);
    useThemeClass(m_membership, NameThemeClass);
    useThemeClass(m_expiry, IdThemeClass);
    useThemeClass(m_reminder, IdThemeClass);
    m_reminder->setWordWrap(true);
    m_membership->setObjectName("accountMembership");
    m_expiry->setObjectName("accountExpiry");
    m_reminder->setObjectName("accountReminder");
    auto *membership = new QVBoxLayout;
    membership->setSpacing(ZLiteStyle::scaled(LineSpacing));
    membership->addWidget(m_membership);
    membership->addWidget(m_expiry);
    auto *identity = new QVBoxLayout;
    identity->setSpacing(ZLiteStyle::scaled(LineSpacing));
    identity->addStretch();
    identity->addWidget(m_name);
    identity->addWidget(m_id);
    identity->addStretch();
    auto *top = new QHBoxLayout;
    top->setSpacing(ZLiteStyle::scaled(Spacing));
    top->addWidget(m_picture);
    top->addLayout(identity, 1);
    // The panel's own margins frame the content.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->setSpacing(ZLiteStyle::scaled(Spacing));
    layout->addLayout(top);
    layout->addLayout(membership);
    layout->addWidget(m_reminder);
    layout->addWidget(m_button);
    // After Sign out, which the keyboard reaches first.
    m_infoCenter->setObjectName("accountInfoCenter");
    m_infoCenter->setFlat(true);
    m_infoCenter->setAutoDefault(true);
    layout->addWidget(m_infoCenter);
    connect(m_infoCenter, &QPushButton::clicked, this, &AccountPanel::openInfoCenter);
    // Enter presses it as Space does.
    m_button->setAutoDefault(true);
    connect(m_button, &QPushButton::clicked, this, &AccountPanel::onButtonClicked);
    connect(this, &PanelPopup::panelShown, this, &AccountPanel::sigAccountPanelShow);
    connect(this, &PanelPopup::panelHidden, this, &AccountPanel::sigAccountPanelHide);
}

void AccountPanel::refresh()
{
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    const zacctoutsdk::IAccount *account = sdk ? sdk->getAccount() : nullptr;
    m_signedIn = account && account->isLogined();
    ZLumoIpcLoginCache login;
    if (const ZCloudSvrProxy *cloud = zcoreApp ? zcoreApp->cloudService() : nullptr)
        cloud->getUserLoginInfo(&login);
    const int side = ZLiteStyle::scaled(PictureSide);
    m_picture->setPixmap(pictureOf(m_signedIn ? account : nullptr, side, m_picture));
    m_name->setText(m_signedIn ? login.userName : tr("Guest"));
    m_id->setText(m_signedIn ? tr("ID:") + ' ' + account->userId() : QString());
    m_id->setVisible(m_signedIn);
    m_button->setText(m_signedIn ? tr("Sign out") : tr("Sign in"));
    showMembership(login);
}

void AccountPanel::showMembership(const ZLumoIpcLoginCache &login)
{
    const int type = m_signedIn ? login.vipLevel.toInt() : int(ZDrovCloudSvrProxy::VipNone);
    const auto row = std::find_if(std::begin(MembershipKinds), std::end(MembershipKinds),
                                  [type](const MembershipKind &kind) { return kind.matches(type); });
    const bool member = row != std::end(MembershipKinds);
    const qint64 end = login.vipExpireTime.toLongLong();
    const bool paid = member && end > 0;
    m_membership->setText(member ? tr(row->text) : tr("Registered user"));
    m_membership->setVisible(m_signedIn);
    if (paid) {
        const QDateTime time = QDateTime::fromSecsSinceEpoch(end);
        const QString date = zrt::i18n::getDateTimeString(time, zrt::i18n::LongDate);
        m_expiry->setText(time <= QDateTime::currentDateTime() ? tr("Ended: %1").arg(date)
                                                               : tr("Expiry date: %1").arg(date));
    }
    m_expiry->setVisible(paid);
    // The whole text of the member reminder, which the header shows cut. The handler holds a member message whatever
    // it says; the header shows it only while it concerns the member's privileges as they stand, and so does the panel,
    // or a member whose membership lasts for years would read that it ends soon.
    const QJsonObject remind = ZDrovUnReadMessageHandler::instance()->remindJson();
    const QString reminder = m_signedIn && !m_unreadMessage.isEmpty() && remind.value(QStringLiteral("show")).toBool()
                                     && ZDrovMemberRemindWidget::isRemindEligible(remind)
                                 ? remind.value(QStringLiteral("text")).toString()
                                 : QString();
    m_reminder->setText(reminder);
    m_reminder->setVisible(!reminder.isEmpty());
}

void AccountPanel::onButtonClicked()
{
    hide();
    zacctoutsdk::ZAccountSdkProxy *sdk = accountSdk();
    if (!sdk)
        return;
    if (m_signedIn)
        sdk->logout({});
    else
        sdk->login({{"src", "accountpanel"}});
}

// The information centre of the window that the panel was opened from.
void AccountPanel::openInfoCenter()
{
    QWidget *from = anchor();
    hide();
    ZDrovMainWindow *window = from ? ZDrovApplication::findRelativeDrovMainWindow(from) : nullptr;
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    // As the link "plugin://pageInfoCenter?source=accountpanel" opens it.
    if (window)
        window->notifyOpenFiles({QStringLiteral("source=accountpanel")}, ZDrovPluginWidget::pageInfoCenter,
                                ZDrovPage::ActivateLast, {}, true);
}

void AccountPanel::showAccountPanel(QWidget *anchor, const QString &source, const QString &unreadMessage)
{
    // The header's member message, {"buss_type", "category", "mesg_id"}, or {} while it holds none.
    m_unreadMessage = QJsonDocument::fromJson(unreadMessage.toUtf8()).object().value("mesg_id").toString();
    popupUnder(anchor, source);
}

void AccountPanel::hideAccountPanel()
{
    hide();
}

void AccountPanel::resetPanelParent(QWidget *parent)
{
    const bool shown = isVisible();
    setParent(parent, windowFlags());
    if (shown)
        show();
}

void AccountPanel::notifyCloudStorageSpaceUpdate(quint64 used, quint64 total)
{
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("notifyCloudStorageSpaceUpdate %1 %2").arg(used).arg(total));
}

void AccountPanel::notifyCompanyIntroEntrancePolicy(const QString &first, const QString &second)
{
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("notifyCompanyIntroEntrancePolicy %1 %2").arg(first, second));
}

void AccountPanel::notifyCompanyManageEntrancePolicy(bool enabled)
{
    ZxLoggerLite::writeInfo(Tag, QStringLiteral("notifyCompanyManageEntrancePolicy %1").arg(enabled));
}
