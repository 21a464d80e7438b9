#include "zdrovloginmenuvipinfoitem.h"

#include "zdrovloginmenu.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoeventobject.h"
#include "dozovov/plugin/zoperationstrategyproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/plainautotext.h"
#include "dozovov/widgets/zlitebutton.h"
#include "os/userfile.h"
#include "style/skin/zdrovskin.h"
#include "zrt/i18n.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int HasPrivilegeMessage = 2571;
constexpr char PremiumPrivilege[] = "ardo_pro_vip";
constexpr int PremiumMembership = 2;
constexpr int NameWidth = 80;
constexpr int AvatarSize = 40;
constexpr int FontPx = 12;
// Where a theme says that it is dark.
constexpr char DarkSkinSection[] = "PlexaBaseConfig";
constexpr char DarkSkinKey[] = "is-dark-skin";

struct SkinStyles
{
    const char *text;
    const char *caption;
    const char *id;
    const char *aiCaption;
    const char *separator;
};

constexpr SkinStyles DarkStyles{
    "font:%1px;color:#C5C5C5",
    "font:%1px;color:rgba(197, 197, 197, 255)",
    "QLabel{font:%1px;color:rgba(197, 197, 197, 255);}QMenu{border:1px solid #DDDDDD;background-color:white}"
    "QMenu::item{color:#333333}QMenu::item:selected{background:rgb(197, 197, 197);}",
    "color:#C5C5C5;font-size:12px;font-style:normal;font-weight:400;line-height:20px;",
    "background-color:#C5C5C5",
};
constexpr SkinStyles LightStyles{
    "font:%1px;color:#67686A",
    "font:%1px;color:rgba(103, 104, 106, 156)",
    "QLabel{font:%1px;color:rgba(103, 104, 106, 156);}QMenu{border:1px solid #DDDDDD;background-color:white}"
    "QMenu::item{color:#333333}QMenu::item:selected{background:rgb(240, 240, 240);}",
    "color:#414B5F;font-size:12px;font-style:normal;font-weight:400;line-height:20px;",
    "background-color:#E8E8E8",
};
constexpr char AiCountStyle[] = "color:#0A6CFF;font-size:12px;font-style:normal;font-weight:400;line-height:20px;";

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

bool hasPremium()
{
    ZOperationStrategyProxy *strategy = drovApp ? drovApp->operationStrategyProxy() : nullptr;
    if (!strategy)
        return false;
    bool premium = false;
    const QStringList privileges{PremiumPrivilege};
    if (!strategy->Invoke(HasPrivilegeMessage, Q_RETURN_ARG(bool, premium), Q_ARG(QStringList, privileges)))
        return false;
    return premium;
}

} // namespace

ZDrovLoginMenuVipInfoItem::ZDrovLoginMenuVipInfoItem(QWidget *parent)
    : QWidget(parent)
{
    m_avatarLabel = new QLabel(this);
    m_avatarLabel->setFixedSize(ZLiteStyle::dpiScaledSize(AvatarSize, AvatarSize));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_captionLabel = new QLabel(tr("Account"), this);
    m_captionLabel2 = new QLabel(tr("Membership"), this);
    m_loginTypeButton = new ZLiteButton(this);
    m_idLabel = new QLabel(this);
    m_idLabel->setTextFormat(Qt::PlainText);
    m_idLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_aiCaptionLabel = new QLabel(tr("AI credits"), this);
    m_aiCountLabel = new QLabel(this);
    m_aiCountLabel->setTextFormat(Qt::PlainText);
    m_privilegeButton = new ZLiteButton(this);
    m_memberTypeLabel = new QLabel(this);
    m_separator = new QWidget(this);
    m_separator->setFixedHeight(1);
    auto *goPremium = new ZLiteButton(this);
    goPremium->setText(tr("Go Premium"));
    connect(goPremium, &ZLiteButton::clicked, this, &ZDrovLoginMenuVipInfoItem::onClickGoPremium);
    m_registeredWidget = goPremium;
    m_expiryLabel = new QLabel(this);
    m_expiryLabel->setTextFormat(Qt::PlainText);
    m_refreshButton = new ZLiteButton(this);
    m_refreshButton->setAccessibleName(tr("Refresh membership"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(16, 12, 16, 12));
    auto *identity = new QGridLayout;
    identity->addWidget(m_avatarLabel, 0, 0, 2, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(m_loginTypeButton);
    nameRow->addStretch();
    identity->addLayout(nameRow, 0, 1);
    identity->addWidget(m_idLabel, 1, 1);
    layout->addLayout(identity);
    auto *credits = new QHBoxLayout;
    credits->addWidget(m_aiCaptionLabel);
    credits->addWidget(m_aiCountLabel);
    credits->addStretch();
    layout->addLayout(credits);
    layout->addWidget(m_separator);
    auto *member = new QHBoxLayout;
    member->addWidget(m_privilegeButton);
    member->addWidget(m_memberTypeLabel);
    member->addStretch();
    member->addWidget(m_refreshButton);
    layout->addLayout(member);
    auto *expiry = new QHBoxLayout;
    expiry->addWidget(m_captionLabel);
    expiry->addWidget(m_captionLabel2);
    expiry->addWidget(m_expiryLabel);
    expiry->addWidget(m_registeredWidget);
    expiry->addStretch();
    layout->addLayout(expiry);

    connect(m_refreshButton, &ZLiteButton::clicked, this, &ZDrovLoginMenuVipInfoItem::onClickRefreshVIPType);
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshTimeoutMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &ZDrovLoginMenuVipInfoItem::onGetVIPInfoTimeout);
    if (ZDrovCloudSvrProxy *cloud = cloudService()) {
        if (ZLumoEventObject *events = cloud->lumoEventObject()) {
            connect(
                events, &ZLumoEventObject::signal_vipInfoChanged, this, [this](const QMap<QString, QString> &notice) {
                    onVipInfoChanged(QJsonDocument::fromJson(notice.value("vipInfo").toUtf8()).object().toVariantMap());
                });
            connect(events, &ZLumoEventObject::signal_broadcastEx, this, &ZDrovLoginMenuVipInfoItem::onBroadcastEx);
            connect(events, &ZLumoEventObject::signal_notify, this, &ZDrovLoginMenuVipInfoItem::onEventNotify);
        }
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZDrovLoginMenuVipInfoItem::updateUserInfo);
    }
    if (ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr)
        connect(skin, &ZDrovSkin::skinChanged, this, &ZDrovLoginMenuVipInfoItem::onSkinChanged);
    m_userType = cloudService() ? cloudService()->queryLoginInfo("vipLevel").toString() : QString();
    updateUserInfo();
    updateMemberInfo();
    updateAiCredits();
    onSkinChanged();
}

void ZDrovLoginMenuVipInfoItem::onClickGoPremium()
{
    openBuySubscriptionPage("login_menu&position=go_premium");
    emit sigClickGoPremium();
}

void ZDrovLoginMenuVipInfoItem::onClickRefreshVIPType()
{
    if (m_refreshing)
        return;
    m_refreshRequested = true;
    m_refreshing = true;
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->notifyUpdateVipInfo();
    m_refreshTimer.start();
    m_refreshButton->setIconAutoRotatable(true);
    emit sigClickRefreshVIP();
}

void ZDrovLoginMenuVipInfoItem::stopRefresh()
{
    m_refreshTimer.stop();
    m_refreshButton->setIconAutoRotatable(false);
    m_refreshButton->update();
    m_refreshing = false;
}

void ZDrovLoginMenuVipInfoItem::onVipInfoChanged(const QVariantMap &info)
{
    updateMemberInfo();
    stopRefresh();
    const QString previous = m_userType;
    m_userType = info.value("userType_ostrel").toString();
    if (m_refreshRequested) {
        m_refreshRequested = false;
        emit sigRefreshVIPFinish(previous, m_userType);
    }
}

void ZDrovLoginMenuVipInfoItem::onGetVIPInfoTimeout()
{
    stopRefresh();
    // A late answer is no longer the one that a click waited for.
    m_refreshRequested = false;
    emit sigRefreshVIPTimeout();
}

void ZDrovLoginMenuVipInfoItem::updateMemberInfo()
{
    if (hasPremium()) {
        m_privilegeButton->setIcon(ZDrawHelper::loadIcon("loginmenu_privilege_ardo", this));
        m_memberTypeLabel->setText(tr("Ardo Premium"));
        QString expiry = tr("Expiry date") + " : ";
        const ZDrovCloudSvrProxy *cloud = cloudService();
        if (const qint64 time = cloud ? cloud->getExpireTime_ostrel(PremiumMembership) : 0)
            expiry += zrt::i18n::getDateTimeString(QDateTime::fromSecsSinceEpoch(time), zrt::i18n::LongDate);
        m_expiryLabel->setText(expiry);
        m_expiryLabel->show();
        m_registeredWidget->hide();
    } else {
        m_privilegeButton->setIcon(ZDrawHelper::loadIcon("loginmenu_register_user", this));
        m_memberTypeLabel->setText(tr("Registered user"));
        m_expiryLabel->hide();
        m_registeredWidget->show();
    }
    if (!zrt::zcmc::boolValue("CommercialCategory", "isOstrelVersion")) {
        for (QWidget *widget : {static_cast<QWidget *>(m_privilegeButton), static_cast<QWidget *>(m_memberTypeLabel),
                                static_cast<QWidget *>(m_expiryLabel), m_registeredWidget, m_separator,
                                static_cast<QWidget *>(m_refreshButton)})
            widget->hide();
    }
}

void ZDrovLoginMenuVipInfoItem::onBroadcastEx(const QVariant &message)
{
    if (message.type() == QVariant::Map && message.toMap().value("action").toString() == QLatin1String("credit_update"))
        updateAiCredits();
}

void ZDrovLoginMenuVipInfoItem::updateAiCredits()
{
    zrt::ZArdoCloudSafeSettings settings;
    const QString total = settings.value("ai_credict_total", 0).toString();
    const QString margin = settings.value("ai_credict_margin", 0).toString();
    m_aiCountLabel->setText(QStringLiteral(" %1/%2 ").arg(margin, total));
    const bool shown = !settings.value("ai_show", QVariantList()).toList().isEmpty();
    m_aiCaptionLabel->setVisible(shown);
    m_aiCountLabel->setVisible(shown);
}

void ZDrovLoginMenuVipInfoItem::onEventNotify(const QString &event)
{
    if (event == QLatin1String("thumbnailChange"))
        updateUserInfo();
}

void ZDrovLoginMenuVipInfoItem::updateUserInfo()
{
    const ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    ZLumoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    // Only a file is read, and without waiting: a pipe in the picture's place would hold the shell.
    m_avatar = QPixmap();
    if (const QString picture = login.thumbnailLocalPath; !picture.isEmpty())
        m_avatar.loadFromData(os::readUserFile(picture).bytes);
    // At the device pixels of the label's screen, where a picture of its logical size would show blurred.
    const qreal ratio = m_avatarLabel->devicePixelRatioF();
    if (m_avatar.isNull())
        m_avatar = ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("default_avatar_zd", this), m_avatarLabel->size(),
                                           m_avatarLabel);
    QPixmap shown = m_avatar.scaled(m_avatarLabel->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    m_avatarLabel->setPixmap(shown);

    const QString elided =
        m_nameLabel->fontMetrics().elidedText(login.userName, Qt::ElideRight, ZLiteStyle::scaled(NameWidth));
    m_nameLabel->setText(elided);
    m_nameLabel->setToolTip(elided.size() < login.userName.size() ? dozovov::plainAutoText(login.userName) : QString());

    zrt::ZArdoCloudSettings settings;
    const QString loginType = settings.value("last_login_type_string").toString();
    m_loginTypeButton->setVisible(!loginType.isEmpty());
    if (!loginType.isEmpty())
        m_loginTypeButton->setIcon(ZDrawHelper::loadIcon("loginmenu_" + loginType, this));
    m_idLabel->setText("ID:" + login.userID);
}

void ZDrovLoginMenuVipInfoItem::onSkinChanged()
{
    const ZDrovSkin *skin = drovApp ? drovApp->drovSkin() : nullptr;
    const ZThemeLoader *loader = skin ? skin->getTheme() : nullptr;
    m_darkSkin = loader && loader->theme().value(DarkSkinSection, DarkSkinKey).number == 1;
    const SkinStyles &styles = m_darkSkin ? DarkStyles : LightStyles;
    const QString px = QString::number(FontPx);
    m_nameLabel->setStyleSheet(QString::fromLatin1(styles.text).arg(px));
    m_memberTypeLabel->setStyleSheet(QString::fromLatin1(styles.text).arg(px));
    for (QLabel *label : {m_captionLabel, m_captionLabel2, m_expiryLabel})
        label->setStyleSheet(QString::fromLatin1(styles.caption).arg(px));
    m_idLabel->setStyleSheet(QString::fromLatin1(styles.id).arg(px));
    m_aiCaptionLabel->setStyleSheet(styles.aiCaption);
    m_aiCountLabel->setStyleSheet(AiCountStyle);
    m_separator->setStyleSheet(styles.separator);
    m_refreshButton->setIcon(ZDrawHelper::loadIcon("refresh_two_zd", this));
}
