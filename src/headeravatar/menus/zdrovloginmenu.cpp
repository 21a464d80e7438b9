#include "zdrovloginmenu.h"

#include "zdrovloginmenuvipinfoitem.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/stats/zdcinfoc.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "util/account/cloudfolders.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QUrl>
#include <QWidgetAction>

namespace {

constexpr char SignInCookie[] = "ardo_sid";

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

void openBuySubscriptionPage(const QString &position)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    const QString address = zrt::auth::getStringInfo("Product/BuySubscriptionPage") + "&access=" + position;
    cloud->upgradeVipWithBrowserURL(position, address, true, drovApp->currentDrovMainWindow());
}

ZDrovLoginMenu::ZDrovLoginMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
    m_vipInfoItem = new ZDrovLoginMenuVipInfoItem(this);
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(m_vipInfoItem);
    addAction(action);
    connect(m_vipInfoItem, &ZDrovLoginMenuVipInfoItem::sigClickGoPremium, this, &ZDrovLoginMenu::onClickGoPremium);
    connect(m_vipInfoItem, &ZDrovLoginMenuVipInfoItem::sigClickRefreshVIP, this, &ZDrovLoginMenu::onClickRefreshVIP);
    connect(m_vipInfoItem, &ZDrovLoginMenuVipInfoItem::sigRefreshVIPFinish, this, &ZDrovLoginMenu::onRefreshVIPFinish);
    connect(m_vipInfoItem, &ZDrovLoginMenuVipInfoItem::sigRefreshVIPTimeout, this,
            &ZDrovLoginMenu::onRefreshVIPTimeout);
}

void ZDrovLoginMenu::postUserCenterEvent(const QString &action) const
{
    dozovov::postEvent("feature_usercenter", {{"action", action}});
}

void ZDrovLoginMenu::postAvatarMenuEvent(const QHash<QString, QString> &entries) const
{
    QHash<QString, QString> fields = entries;
    fields.insert("category", "avatar_ic");
    const QString source = property("detailSource").toString();
    // The start page's source holds the header's too, so it is looked for first.
    if (source.contains(QLatin1String("start_page_main_profile")))
        dozovov::postEvent("ux_home_profile", fields);
    else if (source.contains(QLatin1String("main_profile")))
        dozovov::postEvent("ux_topbar_profile", fields);
}

void ZDrovLoginMenu::on_action_AccountInformation()
{
    postUserCenterEvent("account_information");
    postAvatarMenuEvent({{"action", "click_item"}, {"item", "account_information"}});
}

void ZDrovLoginMenu::on_action_BuySubscriptioin()
{
    openBuySubscriptionPage("login_menu&position=item_go_premium");
    postUserCenterEvent("by_subscriptions");
    postAvatarMenuEvent({{"action", "click_item"}, {"item", "by_subscriptions"}});
}

void ZDrovLoginMenu::on_action_MySubscriptioins()
{
    QString address = zrt::zcmc::value("PaymentUrls", "MySubscriptionURL");
    if (address.isEmpty())
        address = zrt::auth::getStringInfo("Product/ManageSubscription");
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->asyncCall("openRedirect", {address}, nullptr, QString());
    postUserCenterEvent("my_subscriptions");
    postAvatarMenuEvent({{"action", "click_item"}, {"item", "my_subscriptions"}});
}

void ZDrovLoginMenu::on_action_SignOut()
{
    if (ZDrovCloudSvrProxy *cloud = cloudService())
        cloud->logout(QString());
    postUserCenterEvent("sign_out");
    postAvatarMenuEvent({{"action", "click_item"}, {"item", "sign_out"}});
}

void ZDrovLoginMenu::on_action_createEnterprise()
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    QString address = zrt::product::serverUrl("CreateEnterpriseURL");
    if (address.isEmpty()) {
        const QString plus = domainUrl("plus");
        if (!plus.isEmpty())
            address = plus + "register?utm_source=pcoffice";
    }
    if (!address.isEmpty())
        area->addBrowserPage(address, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
    postUserCenterEvent("create_enterprise");
    dozovov::postEvent("ardoplus_pc_create_enterprise", {{"source", "usercenter"}});
}

bool ZDrovLoginMenu::mayCarrySignIn(const QString &address, const QString &ardocomHost)
{
    if (ardocomHost.isEmpty())
        return false;
    const QUrl url(address);
    if (url.scheme().compare("https", Qt::CaseInsensitive) != 0)
        return false;
    return dozovov::isTopDomainMatched(url.host().toLower(), ardocomHost.toLower());
}

void ZDrovLoginMenu::onBrowserCreated()
{
    auto *subPage = qobject_cast<ZDrovBrowserSubPage *>(sender());
    ZDrovBrowserWidgetBase *browser = subPage ? subPage->getBrowser() : nullptr;
    const ZDrovCloudSvrProxy *cloud = cloudService();
    if (!browser || !cloud)
        return;
    const QString startUrl = browser->property("startupUrl").toString();
    const QString host = dozovov::getDomainFromUrl(domainUrl("ardocom"));
    // The sign-in goes only to the account's own pages, never to whatever a page was opened at.
    if (!mayCarrySignIn(startUrl, host))
        return;
    ZLumoIpcLoginCache login;
    cloud->getUserLoginInfo(&login);
    const QString name = QString::fromLatin1(SignInCookie);
    const QByteArray value = login.encryptArdoSid.toUtf8();
    const QString path = QStringLiteral("/");
    dozovov::callByName(browser, "setSessionCookie", Q_ARG(QString, startUrl), Q_ARG(QString, name),
                        Q_ARG(QByteArray, value), Q_ARG(QString, host), Q_ARG(QString, path));
}

void ZDrovLoginMenu::onClickGoPremium()
{
    postAvatarMenuEvent({{"action", "click_item"}, {"item", "go_premium"}});
}

void ZDrovLoginMenu::onClickRefreshVIP()
{
    postAvatarMenuEvent({{"action", "refresh_vip"}, {"value", "begin"}});
}

void ZDrovLoginMenu::onRefreshVIPFinish(const QString &oldType, const QString &newType)
{
    postAvatarMenuEvent(
        {{"action", "refresh_vip"}, {"value", "finish"}, {"old_usertype", oldType}, {"new_usertype", newType}});
}

void ZDrovLoginMenu::onRefreshVIPTimeout()
{
    postAvatarMenuEvent({{"action", "refresh_vip"}, {"value", "timeout"}});
}
