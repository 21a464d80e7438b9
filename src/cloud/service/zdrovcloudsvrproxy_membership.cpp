/*
 * Answers questions about membership from the login cache, and turns requests to pay into a
 * browser tab on the service's membership page. Each query copies the login anew, so nothing is
 * remembered here between calls. An upgrade request puts its position into a query and goes on
 * through showPayWindow, which checks the address, has the page's address built and hands it to
 * the central area of a main window.
 */
#include "zdrovcloudsvrproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/remote/zdomainmgr.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "zrt/zprocess.h"

#include <QUrl>

namespace {

constexpr char MemberPageKey[] = "member";

// The login record's membership, as the service writes it: the VipType flags and the expiry in seconds.
ZLumoIpcLoginCache currentLogin(const ZDrovCloudSvrProxy *proxy)
{
    ZLumoIpcLoginCache login;
    proxy->getUserLoginInfo(&login);
    return login;
}

void openMemberPage(const QString &address, QWidget *parent)
{
    // The window that belongs to the parent comes first and the application's current one is the
    // fallback. With neither, or with no address, the request ends silently.
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(parent);
    if (!window && drovApp)
        window = drovApp->currentDrovMainWindow();
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area || address.isEmpty())
        return;
    area->addBrowserPage(address, true, ZDrovPluginWidget::pageBrowser, nullptr, {}, QString());
}

QString memberPageAddress(const QString &query)
{
    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    const QString page = domains ? domains->getDomainUrl(MemberPageKey) : QString();
    if (page.isEmpty() || query.isEmpty())
        return page;
    // One leading separator is dropped because the '?' is added below: "&position=a" and
    // "position=a" both end as page?position=a.
    QString tail = query;
    if (tail.startsWith('&') || tail.startsWith('?'))
        tail.remove(0, 1);
    return page + '?' + tail;
}

} // namespace

int ZDrovCloudSvrProxy::getVipType() const
{
    const ZLumoIpcLoginCache login = currentLogin(this);
    return login.isLogined ? login.vipLevel.toInt() : VipNone;
}

qint64 ZDrovCloudSvrProxy::getExpireTime_ostrel(int type) const
{
    const ZLumoIpcLoginCache login = currentLogin(this);
    // The type is a bit mask. With a level of "5", asking for 4 gives the expiry and asking for 2
    // gives 0. A level that is not a number reads as 0 and matches no type.
    if (!login.isLogined || !(login.vipLevel.toInt() & type))
        return 0;
    return login.vipExpireTime.toLongLong();
}

QString ZDrovCloudSvrProxy::notifyUpdateVipInfo()
{
    lumoIpcCall(QStringLiteral("notifyUpdateVipInfo"), {});
    return {};
}

void ZDrovCloudSvrProxy::showPayWindow(const QString &query, const QString &address, bool, QWidget *parent)
{
    // Nothing is sold here: whatever was asked for, the service's page of the membership answers it, and an
    // address that the check refuses opens nothing at all.
    if (!address.isEmpty() && !zrt::zsafe::ZProcess::checkUrl(address))
        return;
    openMemberPage(memberPageAddress(query), parent);
}

void ZDrovCloudSvrProxy::upgradeVipWithBrowserURL(const QString &position, const QString &address, bool flag,
                                                  QWidget *parent)
{
    showPayWindow(QStringLiteral("position=") + position, address, flag, parent);
}
