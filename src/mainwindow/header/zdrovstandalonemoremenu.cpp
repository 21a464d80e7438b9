/*
 * Offers two menu actions that each open a web form about one web app. An action's slot builds the
 * address with formAddress() from the product name and the user id, and openUrl() hands it to the
 * account SDK, the cloud service or the browser, whichever the mode and the available services
 * call for. Without the application object nothing is opened.
 */
#include "zdrovstandalonemoremenu.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "update/helper/openurlasync.h"
#include "util/settings/zdrovutils.h"
#include "zrt/desktoplinks.h"
#include "zrt/product.h"

#include <QUrl>

namespace {

constexpr int MinimumWidth = 120;

/// Empty where the account SDK adds the login itself. The form learns who writes from the user id, as the crash
/// dialog's form does: the login's session key would go with the address into the browser and its history.
QString userId()
{
    const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (ZDrovUtils::usingSuiteSidEnabled() || !cloud || !cloud->isLogined())
        return {};
    return cloud->queryLoginInfo("userID").toString();
}

} // namespace

ZDrovStandaloneMoreMenu::ZDrovStandaloneMoreMenu(QWidget *parent, const QString &productName)
    : ZDrovMenu(parent, ThemedShadow)
    , m_productName(productName)
{
    setMinimumWidth(ZLiteStyle::scaled(MinimumWidth));
    setProperty("qtspyName", "drovStandaloneMoreMenu");
}

void ZDrovStandaloneMoreMenu::doLoadDefaults()
{
    const auto add = [this](const char *icon, const QString &text, const char *name, const char *spyName, auto slot) {
        QAction *action = addAction(ZDrawHelper::loadIcon(icon, this), text, this, slot);
        action->setObjectName(name);
        action->setProperty("qtspyName", spyName);
    };
    add("bubble_two_kd", tr("feed back"), "feedbackAction", "standaloneMoreMenu_feedback",
        &ZDrovStandaloneMoreMenu::onFeedBackAction);
    add("danger_kd", tr("report"), "reportAction", "standaloneMoreMenu_report",
        &ZDrovStandaloneMoreMenu::onReportAction);
}

QString ZDrovStandaloneMoreMenu::formAddress(const QString &path, const QString &productName, const QString &userId)
{
    QStringList query;
    const auto add = [&query](const QString &key, const QString &value) {
        // Encoding the value keeps its own separators from splitting the query: a product named
        // A&B is sent as A%26B. The encoded form is plain ASCII, so reading it as Latin-1 loses
        // nothing.
        query << key + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    add("product_name", productName);
    add("app_type", "client");
    add("app_name", QCoreApplication::applicationName());
    add("app_version", ZDcInfoCDetail::getVersion());
    add("app_dist", zrt::product::distribNumber());
    // An empty id leaves the parameter out altogether instead of sending it without a value.
    if (!userId.isEmpty())
        add("ardoid", userId);

    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    return (domains ? domains->getDomainUrl("qaardo") : QString()) + path + '?' + query.join('&');
}

void ZDrovStandaloneMoreMenu::onFeedBackAction()
{
    openUrl(formAddress("/feedback/front", m_productName, userId()));
}

void ZDrovStandaloneMoreMenu::onReportAction()
{
    openUrl(formAddress("/report/front", m_productName, userId()));
}

void ZDrovStandaloneMoreMenu::openUrl(const QString &url) const
{
    if (!drovApp)
        return;
    // This mode doesn't fall back on the other two ways: without an SDK nothing is opened. The
    // slots' addresses carry no user id here, since userId() is empty in the same mode, so the log
    // line has none either.
    if (ZDrovUtils::usingSuiteSidEnabled()) {
        if (zacctoutsdk::ZAccountSdkProxy *sdk = drovApp->getAccountSDK()) {
            sdk->openUrl(url);
            ZxLoggerLite::writeInfo(
                "ZDrovStandaloneMoreMenu",
                QString("%1 productName: %2, url: %3").arg("ZDrovStandaloneMoreMenu::openUrl", m_productName, url));
        }
    } else if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        // The service gets the plain address and is called asynchronously, so no result is waited
        // for.
        cloud->asyncCall("openVipAutoLoginUrl", QStringList{url});
    } else if (const QUrl address = zrt::links::desktopAddress(QUrl(url, QUrl::StrictMode)); !address.isEmpty()) {
        // Reached only when there is no cloud service. If desktopAddress() returns an empty
        // address, nothing is opened.
        openUrlAsync(address);
    }
}
