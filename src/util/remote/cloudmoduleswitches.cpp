/*
 * Reads named values of the cloud module by pairing a group and key with the edition masks that
 * cloudModuleReadValue() and cloudModuleReadBool() test. The masks alone settle in which editions
 * a value exists and where it comes from.
 */
#include "cloudmoduleswitches.h"

#include "cloudmoduleconfig.h"
#include "util/settings/zdrovsettings.h"
#include "zrt/zcmc.h"

namespace {

constexpr int DocumentReportGroup = 81111;
constexpr int CloudPrintGroup = 52154;

constexpr quint64 AllEditions = packEditionMask(0x07'07'07'07'07'0F);
// Unpacked, these are bits 0, 1, 7, 13 and 16. Of the bits that runningEdition() can give (0, 2
// and 3) only 0 is among them, so "win32" asks the remote service and the other two read the
// product configuration.
constexpr quint64 RemoteGroupValueEditions = packEditionMask(0x01'01'00'01'00'03);
// Bits 0, 1 and 7: of the editions that runningEdition() knows, only "win32" has the value.
constexpr quint64 CloudPrintEditions = packEditionMask(0x01'00'03);

ZLantrelConfigCenterInfo infoFor(int group, const QString &key)
{
    ZLantrelConfigCenterInfo info;
    info.group = group;
    info.key = key;
    return info;
}

} // namespace

QVariant cloudModuleValue(const QString &key, const QVariant &defaultValue)
{
    if (key.isEmpty())
        return defaultValue;
    return cloudModuleReadValue({AllEditions, AllEditions}, infoFor(DocumentReportGroup, key), defaultValue);
}

QVariant cloudModuleGroupValue(int group, const QString &key, const QVariant &defaultValue)
{
    return cloudModuleReadValue({AllEditions, RemoteGroupValueEditions}, infoFor(group, key), defaultValue);
}

bool isDocOpenFailedReportAllowed()
{
    // The local setting comes first; when it is off, the remote value is not read at all.
    static const bool allowed = ZDrovCommonSettings().value("AllowDocOpenFailedReport", "true").toBool()
                                && cloudModuleValue("enable_doc_open_failed", true).toBool();
    return allowed;
}

int docOpenCrashTraceFlags()
{
    static const int flags = cloudModuleValue("doc_open_crashtrace_flags", 0).toInt();
    return flags;
}

int detectDumpInterval()
{
    // Without an edition this is 30. A text that is no number comes out of toInt() as 0, not as
    // the default.
    static const int interval = cloudModuleValue("detect_dump_interval", 30).toInt();
    return interval;
}

int docOpenInfoThreshold()
{
    static const int threshold = cloudModuleValue("doc_open_info_threshold", 50).toInt();
    return threshold;
}

int openFileCrashReinstallThreshold()
{
    static const int threshold = cloudModuleValue("openfile_crash_reinstall_threshold", 3).toInt();
    return threshold;
}

bool isVodaVeviPrintSupported()
{
    ZLantrelConfigCenterInfo info = infoFor(CloudPrintGroup, "isSupportVodaVeviPrint");
    info.prefix = "ardooffice/common/cloud/ardodocsprint/";
    return cloudModuleReadBool({CloudPrintEditions, CloudPrintEditions, CloudPrintEditions}, info);
}

bool isScanFormatSupported()
{
    return zrt::zcmc::support("ArdoScanFormat");
}
