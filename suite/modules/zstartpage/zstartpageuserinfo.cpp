#include "zstartpageuserinfo.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitebutton.h"
#include "zrt/zcmc.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString ObjectName = QStringLiteral("ZStartPage_UserInfoWidget");
// Where the sign-in was asked for, as the account panel names the start page.
const QString Source = QStringLiteral("zstartpage");

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

ZStartPageUserInfo::ZStartPageUserInfo(QWidget *parent)
    : QWidget(parent)
    , m_login(new ZLiteButton(this))
    , m_name(new QLabel(this))
{
    setObjectName(ObjectName);
    m_login->setText(tr("login now"));
    m_login->setIcon(ZDrawHelper::loadIcon("loginmenu_register_user"));
    m_name->setProperty(ZDrawHelper::ObjectThemeClassName, "ZStartPage_UserInfoWidget-Name");
    ZDrawHelper::setWidgetPaletteFromTheme(m_name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins());
    layout->addWidget(m_login);
    layout->addWidget(m_name);

    // As the headers' account entry, it is there only where the edition has accounts.
    setVisible(zrt::zcmc::enable("Account"));
    connect(m_login, &ZLiteButton::clicked, this, &ZStartPageUserInfo::signIn);
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        connect(cloud, &ZCloudSvrProxy::loginStatusChanged, this, &ZStartPageUserInfo::update);
    update();
}

void ZStartPageUserInfo::update()
{
    ZLumoIpcLoginCache login;
    if (const ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->getUserLoginInfo(&login);
    const QString name = login.nickName.isEmpty() ? login.userName : login.nickName;
    m_login->setVisible(!login.isLogined);
    m_name->setVisible(login.isLogined);
    m_name->setText(name);
}

void ZStartPageUserInfo::signIn()
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->login(ZCloudSvrProxy::AdType::None, Source, QString());
}
