#include "accountpanel.h"

#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/account/zcloudsvrproxy.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

QPixmap pictureOf(const zacctoutsdk::IAccount *account, int side)
{
    const QString path = account ? account->avatarPath() : QString();
    QPixmap picture;
    if (!path.isEmpty() && QFileInfo::exists(path))
        picture.load(path);
    if (picture.isNull())
        return ZDrawHelper::loadIcon("people_account_normal_zd").pixmap(side, side);
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

AccountPanel::AccountPanel(QWidget *parent)
    : PanelPopup(ThemeClass, parent)
    , m_picture(new QLabel(this))
    , m_name(new QLabel(this))
    , m_id(new QLabel(this))
    , m_button(new QPushButton(this))
{
    setObjectName("ZDrovAccountPanel");
    // A name is shown as the user chose it, markup and all.
    m_name->setTextFormat(Qt::PlainText);
    m_id->setTextFormat(Qt::PlainText);
    useThemeClass(m_name, NameThemeClass);
    useThemeClass(m_id, IdThemeClass);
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
    layout->addWidget(m_button);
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
    m_picture->setPixmap(pictureOf(m_signedIn ? account : nullptr, side));
    m_name->setText(m_signedIn ? login.userName : tr("Guest"));
    m_id->setText(m_signedIn ? tr("ID:") + ' ' + account->userId() : QString());
    m_id->setVisible(m_signedIn);
    m_button->setText(m_signedIn ? tr("Sign out") : tr("Sign in"));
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

void AccountPanel::showAccountPanel(QWidget *anchor, const QString &source, const QString &)
{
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
