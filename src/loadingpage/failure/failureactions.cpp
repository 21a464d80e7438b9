/*
 * Carries out what the user can ask for on a failure page: feedback, an error report, reloading
 * crashed documents, or data recovery. Both feedback functions try the built-in dialog first and
 * otherwise assemble a web address from configuration, component name and version data. That
 * address goes to openUrlWithAutoLogin(), or, for openFailureFeedback(), to a browser tab when a
 * main window can take it. The application object must already exist, since drovApp is used
 * directly.
 */
#include "failureactions.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/app/zappmgr.h"
#include "dozovov/plugin/zappcontext.h"
#include "dozovov/services/izfeedbackservice.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "failurepage.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/programs.h"
#include "pages/model/zdrovsubpages.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/documenthelpers.h"
#include "util/system/zrtlitelaunch.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QUrl>
#include <QUuid>

namespace {

constexpr char FallBackBrowser[] = "x-www-browser";
constexpr int RecoverEntrance = 2;
constexpr int ReportFromCrashPage = 3;

struct Product
{
    int id;
    QString name;
};

// The comparison is case-sensitive: calq gives 1000436, while an empty or other name falls through
// to the general product at the end.
Product crashServiceProduct(const QString &appName)
{
    if (appName == "ardo")
        return {1000435, QObject::tr("Ardo Word has encountered an error")};
    if (appName == "calq")
        return {1000436, QObject::tr("Ardo Calq has encountered an error")};
    if (appName == "slyd")
        return {1000437, QObject::tr("Ardo Slyd has encountered an error")};
    if (appName == "pdf")
        return {1000438, QObject::tr("Ardo Pdf has encountered an error")};
    return {1000010, QStringLiteral("Ardo2019")};
}

// Returns whether the dialog has taken over. With the switch off or no feedback manager the result
// is false, and the callers go on to the web address.
bool showFeedbackDialog(QObject *owner)
{
    IZFeedbackService *service = zrt::zcmc::boolValue("CommonFeedbackDlg", "show") ? drovApp->feedbackMgr() : nullptr;
    if (service)
        service->show({"crash_center", 1, 2, true, owner, {}});
    return service != nullptr;
}

QString encoded(const QString &text)
{
    // Keeps a value from breaking the query: an ampersand becomes %26 and a space %20. The encoded
    // result is plain ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

void openUrlWithAutoLogin(const QString &url)
{
    if (url.isEmpty())
        return;
    // A service that is not running would drop the call.
    if (auto *service = drovApp->cloudService(); service && service->checkLumoRunning())
        service->asyncCall("openVipAutoLoginUrl", {url});
    else if (isSafeWebUrl(url) && !openWebUrlSafely(url) && zrt::zcmc::support("IEOpenUrl"))
        zrtlite::shellExecuteUnchecked({"open", FallBackBrowser, {url}});
}

void openFailureFeedback(QObject *owner, ZDrovArdoPage *page, const QString &appName, const QString &productId,
                         const QString &productName)
{
    if (showFeedbackDialog(owner))
        return;
    // The feedback server has precedence and the crash service stands in for it; with neither
    // configured there is nothing to open.
    QString url = zrt::zcmc::value("FeedBackServer", "url");
    if (url.isEmpty())
        url = zrt::zcmc::value("CrashServiceUrl", "url");
    if (url.isEmpty())
        return;

    // With no appName and a null page, componentName() supplies the name of the running
    // application.
    url += QStringLiteral(
               "?tofeedback=true&view=feedback&app_type=client&app_name=%1&app_version=%2&app_dist=%3&app_guid=%4")
               .arg(encoded(appName.isEmpty() ? failurepage::componentName(page) : appName),
                    ZDcInfoCDetail::getVersion(), ZDcInfoCDetail::getMC(), ZDcInfoCDetail::getGuid());
    // The ID is appended as it stands, so callers must pass one that needs no encoding; the name
    // is encoded here.
    if (!productId.isEmpty())
        url += "&product_id=" + productId;
    if (!productName.isEmpty())
        url += "&product_name=" + encoded(productName);

    const ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    if (window && window->centralArea())
        window->centralArea()->addBrowserPage(url, true, ZDrovPluginWidget::pageBrowser);
    else
        openUrlWithAutoLogin(url);
}

void openCrashServiceFeedback(QObject *owner, ZDrovArdoPage *page)
{
    if (showFeedbackDialog(owner))
        return;
    // Read once per run, on the first call that gets this far; later configuration changes are not
    // seen.
    static const QString base = zrt::zcmc::value("CrashServiceUrl", "url");
    if (base.isEmpty())
        return;
    const QString appName = failurepage::componentName(page);
    const Product product = crashServiceProduct(appName);
    // The markers are numbered by argument, not by place in the text: product_id comes first but
    // takes the seventh argument. Passing all arguments in one call replaces them in a single
    // pass, so a percent sign inside a value is not taken for a marker.
    openUrlWithAutoLogin(
        QStringLiteral(
            "%1?product_id=%7&product_name=%8&app_version=%2&app_type=%3&app_dist=%4&app_guid=%5&app_hdid=%6")
            .arg(base, ZDcInfoCDetail::getVersion(), QCoreApplication::applicationName(), ZDcInfoCDetail::getMC(),
                 ZDcInfoCDetail::getGuid(), ZDcInfoCDetail::getHdid(), QString::number(product.id), product.name)
        + "&app_name=" + appName + "&tofeedback=true");
}

bool sendErrorReport(ZDrovArdoPage *page)
{
    // A fresh UUID gives each report a folder of its own. The test for a null page comes before
    // mkpath(), so no folder is created without a page.
    const QString folder = QUuid::createUuid().toString();
    if (!page || !QDir::temp().mkpath(folder))
        return false;

    const QString appName = failurepage::componentName(page);
    // The folder argument holds the bare name, not the path below the temporary directory.
    QStringList arguments{"-app=" + appName, "-callfrom=" + QString::number(ReportFromCrashPage), "-dir=" + folder};
    const QString tag =
        ZDrovBaseSettings().value(drovApp->productVersion() + '/' + appName + "/LastCrashTag").toString();
    if (!tag.isEmpty())
        arguments << "-tag=" + tag;

    return canSendErrorReport()
           && zrtlite::shellExecuteSafely({"open", os::programPath(os::Program::ErrorReporter), arguments});
}

bool canSendErrorReport()
{
    return isSafeLocalFileToOpen(os::programPath(os::Program::ErrorReporter));
}

void reloadCrashedDocuments(ZDrovArdoPage *page)
{
    const ZDrovSubPages *list = page ? page->subPages() : nullptr;
    if (!list)
        return;
    for (ZDrovSubPage *subPage : list->subPageList()) {
        auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        if (document && document->isCrash()) {
            // Shared documents are opened again from the cloud, the others through recovery. The
            // mode has to be set before load() is called further down, and it waits in the
            // documents that are not current.
            const bool shared = isShareAndCooperationDocument(document) || document->isCooperated();
            document->setOpenDocMode(shared ? ZDrovArdoSubPage::OpenCloudMode : ZDrovArdoSubPage::RecoverDocumentMode);
        }
    }
    // The others load when they are activated.
    if (ZDrovArdoSubPage *current = failurepage::currentDocument(page); current && current->isCrash())
        current->load();
}

void startDataRecovery()
{
    // Either the application manager or its runner may be absent, and then nothing is started.
    ZAppRunner *runner = drovApp->getAppMgr() ? drovApp->getAppMgr()->getAppRunner() : nullptr;
    if (!runner)
        return;
    auto context = std::make_shared<ZAppContext>();
    context->mainWindow = drovApp->currentDrovMainWindow();
    context->entrance = RecoverEntrance;
    context->source = "ardooffice_notfound_filecenter";
    runner->runApp("zdatarecover_drov", context);
}
