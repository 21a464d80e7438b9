#include "zdrovwebapptabstatuspane.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "pages/browser/zdrovbrowsersubpage.h"
#include "pages/browser/zdrovbrowserwidgetbase.h"
#include "tabs/tab/zdrovtab.h"
#include "util/account/cloudfolders.h"
#include "util/settings/zdrovutils.h"
#include "util/system/zrtlitelaunch.h"
#include "zdrovwebappcontentwidget.h"
#include "zrt/product.h"

#include <QApplication>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr char LogTag[] = "ZDrovWebAppTabStatusPane";
constexpr char FormDomainKey[] = "qaardo";
constexpr char FeedbackPath[] = "/feedback/front";
constexpr char ReportPath[] = "/report/front";

ZDrovBrowserSubPage *webPageOf(const ZDrovTab *tab)
{
    return tab ? qobject_cast<ZDrovBrowserSubPage *>(tab->subPage()) : nullptr;
}

} // namespace

ZDrovWebAppTabStatusPane::ZDrovWebAppTabStatusPane(QWidget *parent)
    : ZDrovTabStatusPane(parent)
{
    initUi();
}

void ZDrovWebAppTabStatusPane::initUi()
{
    setUpFrame(ContentWidth);
    m_content = new ZDrovWebAppContentWidget(this);
    connect(m_content, &ZDrovWebAppContentWidget::refreshClicked, this, &ZDrovWebAppTabStatusPane::onRefreshClicked);
    connect(m_content, &ZDrovWebAppContentWidget::feedbackClicked, this, &ZDrovWebAppTabStatusPane::onFeedbackClicked);
    connect(m_content, &ZDrovWebAppContentWidget::reportClicked, this, &ZDrovWebAppTabStatusPane::onReportClicked);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins() + m_margin);
    layout->setSpacing(0);
    layout->addWidget(m_content);
    adjustSize();
}

bool ZDrovWebAppTabStatusPane::updateContent()
{
    return true;
}

void ZDrovWebAppTabStatusPane::doShow()
{
    watchApplication();
    updateContent();
    if (!(QApplication::activeWindow() && QApplication::activeWindow()->isActiveWindow()))
        return;
    showAtAnchor();
}

/// Its buttons take clicks, so a held button does not let it go.
bool ZDrovWebAppTabStatusPane::isCursorOver()
{
    return isCursorOnBox();
}

void ZDrovWebAppTabStatusPane::onRefreshClicked()
{
    if (!m_tab || !m_tab->subPage())
        return;
    if (ZDrovBrowserWidgetBase *browser = webPageOf(m_tab) ? webPageOf(m_tab)->getBrowser() : nullptr)
        browser->reload();
    hide();
}

void ZDrovWebAppTabStatusPane::onFeedbackClicked()
{
    openForm(FeedbackPath);
}

void ZDrovWebAppTabStatusPane::onReportClicked()
{
    openForm(ReportPath);
}

void ZDrovWebAppTabStatusPane::openForm(const QString &path)
{
    const ZDrovBrowserSubPage *webPage = webPageOf(m_tab);
    if (!webPage)
        return;
    openUrl(formAddress(path, webPage->webAppTitle()));
    hide();
}

QString ZDrovWebAppTabStatusPane::formAddress(const QString &path, const QString &productName)
{
    if (!drovApp)
        return {};
    // Each value is encoded whole, so that none can end its field or add one; QUrlQuery alone would take a "%26"
    // in a value for an encoded "&".
    QUrlQuery query;
    const auto add = [&query](const QString &key, const QString &value) {
        // Empty, not null, so that the field keeps its "=".
        const QByteArray encoded = QUrl::toPercentEncoding(value);
        query.addQueryItem(key, QString::fromLatin1(encoded.constData(), encoded.size()));
    };
    add("product_name", productName);
    add("app_type", "client");
    add("app_name", QCoreApplication::applicationName());
    add("app_version", ZDcInfoCDetail::getVersion());
    add("app_dist", zrt::product::distribNumber());
    return domainUrlForKey(FormDomainKey) + path + '?' + query.toString(QUrl::FullyEncoded);
}

void ZDrovWebAppTabStatusPane::openUrl(const QString &url)
{
    if (ZDrovUtils::usingSuiteSidEnabled()) {
        zacctoutsdk::ZAccountSdkProxy *sdk = zcoreApp ? zcoreApp->getAccountSDK() : nullptr;
        if (url.isEmpty() || !sdk)
            return;
        sdk->openUrl(url);
        ZxLoggerLite::writeInfo(LogTag, QString("%1 url: %2").arg("ZDrovWebAppTabStatusPane::openUrl", url));
        return;
    }
    if (!drovApp)
        return;
    if (ZDrovCloudSvrProxy *service = drovApp->cloudService())
        service->asyncCall("openVipAutoLoginUrl", QStringList{url});
    else
        openWebUrlSafely(url);
}
