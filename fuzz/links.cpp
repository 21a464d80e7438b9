// A link as another program, a web page or a shortcut hands it to the shell: a cloud document's or an AI launch's
// link, a plug-in page's, an office-protocol link, a browser shortcut's enciphered address and a cloud-docs address,
// each read by the shell's own parser. The first byte sets whether the link ends its list and the three switches of a
// cloud link; the rest is the link, as UTF-8.
//
// The links that the shell then writes from what it read must keep each value inside its own key, and the addresses
// that it makes from an id must stay below their path.

#include "cloud/files/clouddocsaddresses.h"
#include "cloud/files/cloudopenlink.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "common/fuzzsandbox.h"
#include "mainwindow/open/filetypes.h"
#include "startup/core/officeprotocollink.h"
#include "startup/shortcuts/zdrovfastlink.h"
#include "zrt/zcmc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char DriveDomain[] = "https://drive.example";
constexpr char LinksPath[] = "/api/v5/links/";
constexpr char DownloadPath[] = "/api/v3/office/file/";

void fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(what));
    std::abort();
}

/// The keys of a written link, after its scheme's "//" and the "//" that opens its pairs.
void checkKeys(const QString &link, const QString &prefix, const QSet<QString> &allowed)
{
    if (!link.startsWith(prefix))
        fail("a written link lost its scheme: " + link);
    QString pairs = link.mid(prefix.size());
    if (pairs.endsWith('/'))
        pairs.chop(1);
    for (const QString &pair : pairs.split('&')) {
        const QString key = pair.section('=', 0, 0);
        if (!pair.contains('=') || !allowed.contains(key))
            fail(QStringLiteral("a value made the key \"%1\" in %2").arg(key, link));
    }
}

/// An address made from an id names one segment below its path.
void checkBelow(const QString &address, const QString &path)
{
    if (address.isEmpty())
        return;
    const QString below = QUrl(address).adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    if (!below.startsWith(path) || below.size() == path.size())
        fail("an id led the address out of its path: " + address);
}

/// The cloud's addresses, as the service records them, so that the cloud-docs tests have domains to match.
bool recordServers()
{
    const QString origin = QStringLiteral("http://docs.example:8080");
    const QJsonObject servers{{"root", origin}, {"home", origin}, {"nimbra_api_spec", origin + "/docs"}};
    QDir().mkpath(QFileInfo(zrt::zcmc::userFilePath()).path());
    QFile file(zrt::zcmc::userFilePath());
    const QByteArray text = QJsonDocument(QJsonObject{{"Servers", servers}}).toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        fail("cannot write the switches");
    file.close();
    zrt::zcmc::reload();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::initialise();
    static const bool recorded = recordServers();
    Q_UNUSED(recorded);
    if (size == 0)
        return 0;
    const bool last = data[0] & 1;
    CloudOpenLinkSwitches switches;
    switches.readingMode = data[0] & 2;
    switches.aiTrain = data[0] & 4;
    switches.inheritIndex = data[0] & 8;
    const QString link = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, int(size) - 1);

    const QVariantMap request = cloudOpenRequestFromLink(link, last, switches);
    bool openLocalFile = false;
    QVariantMap launch = aiLaunchParamsFromLink(link, last, &openLocalFile);
    const QString fileName = request.value("fileName").toString();
    ZDrovCloudFilesMgr::assoTypesFromFileName(fileName);
    ZDrovCloudFilesMgr::retrieveWidgetTypesFromFileName(fileName);
    ZDrovCloudFilesMgr::getComposeTypeFromFileName(fileName);
    ZDrovCloudFilesMgr::assoTypeFromAppName(request.value("appName").toString());

    const QString fileId = request.value("fileid").toString();
    checkKeys(secureOpenLink(fileId), "dizoradidozi:////", {"type", "fileid"});
    checkKeys(documentCentreOpenLink(fileId, request.value("sid").toString()), "dizoradidozi:////",
              {"type", "fileid", "requestKey"});
    launch.insert("extendParam", QVariantMap{{request.value("from").toString(), link}});
    checkKeys(cloudLauncherOpenLink(launch), "duzevad:////",
              {"type", "fileid", "intentioncode", "open_position", "ai_func_key", "isDeepLinkCall", "extendParam"});
    checkBelow(aiSharedLinkAddress(DriveDomain, launch.value("sid").toString()), LinksPath);
    checkBelow(aiDownloadInfoAddress(DriveDomain, launch.value("fileId").toString()), DownloadPath);
    checkBelow(aiSharedLinkAddress(DriveDomain, link), LinksPath);

    parsePluginLink(link);
    OfficeProtocolLink::parse(link);
    ZDrovFastLink::decryptUrl(link);
    isCloudDocsDocumentUrl(link);
    isCloudDocsHomeOrNewFileUrl(link);
    shouldUseCloudDocsContainer(link);
    isCloudDocsShareLink(link);
    appendCloudDocsUrlQuery(link, QStringLiteral("fuzz"));
    return 0;
}
