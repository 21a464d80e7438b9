#include "agreementdocuments.h"

#include "update/helper/openurlasync.h"
#include "util/system/zrtlitelaunch.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace AgreementDocuments {
namespace {

constexpr int ProbeTimeoutMs = 5000;
constexpr int HttpOk = 200;

bool isUrlReachable(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkAccessManager network;
    const QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(ProbeTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == HttpOk;
}

void open(const QString &url, const QString &fileName, bool preferCopy)
{
    const QString copy = zrt::dirs::resources() + u'/' + fileName;
    if (QFileInfo::exists(copy) && (preferCopy || !isUrlReachable(url)))
        zrtlite::shellExecuteSafely({"open", copy});
    else
        openWebUrlSafely(url);
}

} // namespace

QString licenceUrl()
{
    return zrt::zcmc::value("EulaLicense", "url");
}

QString privacyUrl()
{
    return zrt::zcmc::value("PrivacyProtectionPolicy", "url");
}

void openLicence()
{
    open(licenceUrl(), "License.rtf", zrt::zcmc::support("CustomInstitution"));
}

void openPrivacyPolicy()
{
    open(privacyUrl(), "privacypolicy.rtf", false);
}

void openChecked(const QString &url)
{
    if (zrt::zsafe::ZProcess::checkUrl(url))
        openUrlAsync(QUrl(url));
}

} // namespace AgreementDocuments
