// The web-app items of a tab's menu: reload the page, and open the suite's feedback and report forms for the app.
#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovutils.h"
#include "util/system/zrtlitelaunch.h"
#include "zdrovtabwebappmenu.h"
#include "zrt/product.h"

#include <QAction>
#include <QCoreApplication>

namespace {

constexpr char LogTag[] = "ZDrovTabWebAppMenu";
constexpr char FormDomainKey[] = "qaardo";
constexpr char FeedbackPath[] = "/feedback/front";
constexpr char ReportPath[] = "/report/front";
constexpr char FormQuery[] = "?product_name=%1&app_type=%2&app_name=%3&app_version=%4&app_dist=%5";
constexpr char IdentifierQuery[] = "&ardoid=%1";
constexpr char LoginKey[] = "ardoKey";

// The login's key, for the cloud service's own logged-in opening alone: it is a secret, and an address that the
// system browser opens stays in its history.
QString autoLoginIdentifier(ZDrovCloudSvrProxy *service)
{
    if (!service || !service->isLogined())
        return {};
    const QVariant key = service->queryLoginInfo(LoginKey);
    return key.isNull() ? QString() : key.toString();
}

} // namespace

void ZDrovTabWebAppMenu::addRefreshAction()
{
    m_refreshAction = addItem("refresh_zd", tr("refresh page"), "refreshAction", "tabMenu_refresh");
    connect(m_refreshAction, &QAction::triggered, this, &ZDrovTabWebAppMenu::onRefreshAction);
}

void ZDrovTabWebAppMenu::addFeedBackAction()
{
    m_feedbackAction = addItem("bubble_two_zd", tr("feed back"), "feedbackAction", "tabMenu_feedback");
    connect(m_feedbackAction, &QAction::triggered, this, &ZDrovTabWebAppMenu::onFeedBackAction);
}

void ZDrovTabWebAppMenu::addReportAction()
{
    m_reportAction = addItem("danger_zd", tr("report"), "reportAction", "tabMenu_report");
    connect(m_reportAction, &QAction::triggered, this, &ZDrovTabWebAppMenu::onReportAction);
}

void ZDrovTabWebAppMenu::onRefreshAction()
{
    auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(subPage());
    if (ZDrovBrowserWidgetBase *browser = webPage ? webPage->getBrowser() : nullptr)
        browser->reload();
}

void ZDrovTabWebAppMenu::onFeedBackAction()
{
    openForm(FeedbackPath);
}

void ZDrovTabWebAppMenu::onReportAction()
{
    openForm(ReportPath);
}

void ZDrovTabWebAppMenu::openForm(const char *path)
{
    auto *webPage = qobject_cast<ZDrovBrowserSubPage *>(subPage());
    if (!webPage || !drovApp)
        return;
    QString address = domainUrlForKey(FormDomainKey) + path
                      + QString(FormQuery).arg(webPage->webAppTitle(), "client", QCoreApplication::applicationName(),
                                               ZDcInfoCDetail::getVersion(), zrt::product::distribNumber());
    // Only the cloud service's path of openUrl takes the identifier, since the service must exist to give one.
    if (!ZDrovUtils::usingSuiteSidEnabled())
        if (const QString identifier = autoLoginIdentifier(drovApp->cloudService()); !identifier.isEmpty())
            address += QString(IdentifierQuery).arg(identifier);
    openUrl(address);
}

void ZDrovTabWebAppMenu::openUrl(const QString &url)
{
    if (ZDrovUtils::usingSuiteSidEnabled()) {
        zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
        if (url.isEmpty() || !sdk)
            return;
        sdk->openUrl(url);
        ZxLoggerLite::writeInfo(LogTag, QString("%1 url: %2").arg("ZDrovTabWebAppMenu::openUrl", url));
        return;
    }
    if (!drovApp)
        return;
    if (ZDrovCloudSvrProxy *service = drovApp->cloudService())
        service->asyncCall("openVipAutoLoginUrl", QStringList{url});
    else
        openWebUrlSafely(url);
}
