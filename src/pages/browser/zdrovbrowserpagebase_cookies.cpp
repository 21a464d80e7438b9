// The login cookie that a browser page writes into its browser before it loads.
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "util/account/cloudfolders.h"
#include "zdrovbrowserpagebase.h"

#include "browsermodule.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr char LoginCookieName[] = "ardo_sid";
constexpr char LoginCookieDomainKey[] = "ardocn";
constexpr int LoginCookieDays = 1;
constexpr int BrowserFlagAutoReliableCookies = 1024;
// The cookie covers the registrable domain of the address: its last two labels.
constexpr int CookieDomainLabels = 2;

QString cookieDomainOf(const QString &address)
{
    const QString host = QUrl(address).host();
    static const QRegularExpression ipAddress(R"(^[0-9.]+$|:)");
    if (host.isEmpty() || ipAddress.match(host).hasMatch())
        return host;
    const QStringList labels = host.split('.');
    if (labels.size() <= CookieDomainLabels)
        return host;
    return '.' + labels.mid(labels.size() - CookieDomainLabels).join('.');
}

QString loginSid()
{
    ZLumoIpcLoginCache login;
    if (ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr)
        service->getUserLoginInfo(&login);
    return login.isLogined ? login.ardoKey : QString();
}

} // namespace

void ZDrovBrowserPageBase::onUpdateCookies()
{
    if (!m_needUpdateCookies)
        return;
    if (m_browser)
        m_browser->setBrowserFlag(BrowserFlagAutoReliableCookies, false);
    const QString sid = loginSid();
    if (!m_browser)
        return;
    const QString address = domainUrlForKey(LoginCookieDomainKey);
    // Hidden from page scripts and sent over secure connections only.
    SetDrovBrowserCookie(m_browser, address, LoginCookieName, sid.toUtf8(), cookieDomainOf(address),
                         QDateTime::currentDateTime().addDays(LoginCookieDays));
}
