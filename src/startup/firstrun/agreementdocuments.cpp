/*
 * Opens the licence and privacy texts, either as a web page or as the copy installed among the
 * resources. Both openers end in open(), which weighs the copy against the server's reachability;
 * the probe for that sits in a library loaded on demand. openChecked() stands apart: it tests the
 * address itself and knows no copy.
 */
#include "agreementdocuments.h"

#include "dozovov/core/zxloggerlite.h"
#include "dozovov/plugin/zlibraries.h"
#include "os/busypointer.h"
#include "update/helper/openurlasync.h"
#include "util/system/zrtlitelaunch.h"
#include "zrt/dirs.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QFileInfo>

namespace AgreementDocuments {
namespace {

constexpr int ProbeTimeoutMs = 5000;
// Qt's network library comes with the module, so that only a process that asks loads it.
constexpr char ProbeModule[] = "zurlprobe";
constexpr char ProbeEntry[] = "isUrlReachable";

void open(const QString &url, const QString &fileName, bool preferCopy)
{
    const QString copy = zrt::dirs::resources() + u'/' + fileName;
    // The order of the tests saves the wait: without a copy, or with a preferred one, no probe
    // runs, so this blocks for up to 5 s just when a copy exists that is not preferred.
    if (QFileInfo::exists(copy) && (preferCopy || !isUrlReachable(url)))
        zrtlite::shellExecuteSafely({"open", copy});
    else
        openWebUrlSafely(url);
}

} // namespace

bool isUrlReachable(const QString &url)
{
    using Probe = bool(const QString &url, int timeoutMs);
    ZLibraries *libraries = ZLibraries::getInstance();
    Probe *probe = libraries->load(ProbeModule) ? libraries->resolve<Probe>(ProbeModule, ProbeEntry) : nullptr;
    if (!probe && libraries->item(ProbeModule))
        ZxLoggerLite::writeWarning("AgreementDocuments", QStringLiteral("%1 lacks %2").arg(ProbeModule, ProbeEntry));
    // Without a probe the page counts as unreachable, so open() falls back on the installed copy
    // if there is one.
    if (!probe)
        return false;
    // The probe takes no input while it waits for the server, for up to ProbeTimeoutMs.
    const os::BusyPointer busy;
    return probe(url, ProbeTimeoutMs);
}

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

bool openChecked(const QString &url)
{
    if (!zrt::zsafe::ZProcess::checkUrl(url))
        return false;
    openUrlAsync(QUrl(url));
    return true;
}

} // namespace AgreementDocuments
