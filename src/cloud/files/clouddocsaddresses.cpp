#include "clouddocsaddresses.h"

#include "dozovov/core/edition.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/remote/zlantrel.h"
#include "plugins/create/zcreatefilepanelmoduleutils.h"
#include "util/account/cloudfolders.h"
#include "util/remote/remotefeatures.h"
#include "zrt/product.h"
#include "zrt/zprocess.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr qint64 PageEnableProject = 60;
constexpr qint64 PageEnableGroup = 61636;
constexpr char NewFileQuery[] = "from=createfile-pc-ardo-1&source=plexa-promotion3&newFile=true&createDirect=true";
const QStringList DocumentPathPrefixes{"/p/", "/l/"};
const QStringList CloudDocsDomainKeys{"home", "nimbra_api_spec"};

bool containsNewFileQuery(const QString &url)
{
    return url.contains(QLatin1String(NewFileQuery));
}

bool isOnCloudDocsDomain(const QUrl &url)
{
    const QString domain = dozovov::getDomainFromUrl(url.toString());
    if (domain.isEmpty())
        return false;
    for (const QString &key : CloudDocsDomainKeys) {
        if (domain == dozovov::getDomainFromUrl(domainUrlForKey(key)))
            return true;
    }
    return false;
}

/// The prefix "/p/" or "/l/" that the decoded path starts with, or an empty text.
QString documentPathRest(const QUrl &url, bool &matched)
{
    const QString path = url.path(QUrl::FullyDecoded);
    for (const QString &prefix : DocumentPathPrefixes) {
        if (path.startsWith(prefix)) {
            matched = true;
            return path.mid(prefix.size());
        }
    }
    matched = false;
    return {};
}

/// \a address on a cloud-docs domain, or an empty address when it is none or fails the check that an address from
/// outside must pass.
QUrl checkedCloudDocsUrl(const QString &address)
{
    if (address.isEmpty() || !zrt::zsafe::ZProcess::checkUrl(address))
        return {};
    const QUrl url(address);
    return url.isValid() && isOnCloudDocsDomain(url) ? url : QUrl();
}

bool cloudDocsPageEnabledOnce()
{
    static const bool enabled = isCloudDocsPageEnable();
    return enabled;
}

} // namespace

bool isCloudDocsPageEnable()
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(PageEnableProject, PageEnableGroup) : nullptr;
    if (!data || !data->isValid())
        return false;
    const QJsonValue value = data->items().value(QLatin1String("cloudDocsPageEnable"));
    return value.isBool() && value.toBool();
}

bool isCloudDocsContainerUnified()
{
    static const bool unified = zrt::product::getFuncSwitchState("cloudDocsContainerUnified", true, {});
    return unified;
}

bool isCloudDocsDocumentUrl(const QString &address)
{
    const QUrl url = checkedCloudDocsUrl(address);
    if (url.isEmpty())
        return false;
    if (containsNewFileQuery(address))
        return true;
    bool matched = false;
    const QString rest = documentPathRest(url, matched);
    if (!matched)
        return false;
    static const QRegularExpression other(QStringLiteral("[^a-zA-Z0-9]"));
    return !rest.contains(other);
}

bool isCloudDocsHomeOrNewFileUrl(const QString &address)
{
    const QUrl url = checkedCloudDocsUrl(address);
    if (url.isEmpty())
        return false;
    const QString path = url.path(QUrl::FullyDecoded);
    return containsNewFileQuery(address) || path.isEmpty() || path == QLatin1String("/");
}

bool shouldUseCloudDocsContainer(const QString &address)
{
    if (isSupportShareAndCooperationV2() && dozovov::isSupported(dozovov::FeatureV7Cloud) && !address.isEmpty())
        return true;
    if (!isCloudDocsContainerUnified() || !cloudDocsPageEnabledOnce() || address.isEmpty())
        return false;
    // Only the cloud's own pages get the container and the script interface that comes with it.
    const QUrl url(address);
    if (!url.isValid() || !isOnCloudDocsDomain(url))
        return false;
    if (containsNewFileQuery(address))
        return true;
    bool matched = false;
    documentPathRest(url, matched);
    return matched;
}

bool isCloudDocsShareLink(const QString &address)
{
    if (address.isEmpty())
        return false;
    const QString root = QUrl(domainUrlForKey(QStringLiteral("root"))).host(QUrl::FullyDecoded);
    const QUrl url(address);
    const QString host = url.host(QUrl::FullyDecoded);
    if (root.isEmpty() || !url.isValid() || host.isEmpty())
        return false;
    if (host.compare(root, Qt::CaseInsensitive) != 0 && !host.endsWith('.' + root, Qt::CaseInsensitive))
        return false;
    return address.contains(QLatin1String("/l/")) || address.contains(QLatin1String("/p/"));
}

QString appendCloudDocsUrlQuery(const QString &address, const QString &from)
{
    QUrl url(address);
    if (address.isEmpty() || !url.isValid())
        return address;
    QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("from")))
        query.addQueryItem(QStringLiteral("from"), from);
    else if (query.queryItemValue(QStringLiteral("from")).isEmpty())
        query.addQueryItem(QStringLiteral("from"), QStringLiteral("unknown"));
    if (!query.hasQueryItem(QStringLiteral("startTime")))
        query.addQueryItem(QStringLiteral("startTime"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    url.setQuery(query);
    return url.toString();
}

bool createOnlineDocByAppName(const QString &appName, const QString &source, const QString &position,
                              const QString &url)
{
    const auto create = ZCreateFilePanelModuleUtils::getCreateAndOpenOnlineDocsByAppName();
    return create ? create(appName, source, position, url) : false;
}
