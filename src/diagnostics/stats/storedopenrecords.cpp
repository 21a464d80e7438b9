#include "storedopenrecords.h"

#include "app/zdrovapplication.h"
#include "util/remote/cloudmoduleswitches.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "util/system/suiteprocess.h"
#include "zrt/product.h"

#include <algorithm>

namespace {

constexpr int MaxRelateIdLength = 50;
constexpr int MaxKeyPointsLength = 500;
constexpr std::pair<const char *, int> ShortenedEntries[] = {{"fileext", 10}, {"real_filetype", 10}, {"url", 100}};

ZDrovCommonSettings recordStore()
{
    ZDrovCommonSettings settings;
    settings.beginGroup("OFInfo");
    return settings;
}

bool belongsToThisApplication(const QVariantMap &record)
{
    const QString pageType = record["pagetype"].toString();
    const QString appName = record["appName"].toString();
    return pageType == zrt::appName() || (pageType == "web" && (appName.isEmpty() || appName == zrt::appName()));
}

bool isStale(const QVariantMap &record)
{
    const qint64 pid = record["pid"].toLongLong();
    if (pid == QCoreApplication::applicationPid())
        return false;
    if (ZDrovUtils::isEnableDocOpenFailedOptimization() && isSuiteProcessAlive(pid, false))
        return false;
    return !drovApp->isDrovShelllessMode() || belongsToThisApplication(record);
}

bool hasOnlyKnownKeys(const QVariantMap &record)
{
    static const QStringList known = {"fileext", "filetype",      "fileid",        "pagetype",     "isinpreviewmode",
                                      "stage",   "opentimestamp", "relateid",      "keypointlist", "keypointlinelist",
                                      "appName", "callfromapi",   "real_filetype", "pid",          "url"};
    return std::all_of(record.keyBegin(), record.keyEnd(), [](const QString &key) { return known.contains(key); });
}

bool hasPlausibleValues(const QVariantMap &record)
{
    const auto text = [&record](const char *key) { return record[key].toString(); };
    const auto isOneOf = [&](const char *key, const QStringList &values) {
        return text(key).isEmpty() || values.contains(text(key));
    };
    const auto isNumber = [&](const char *key) {
        bool ok = false;
        text(key).toLongLong(&ok);
        return ok || text(key).isEmpty();
    };
    const QStringList applications = {"ardo", "calq", "slyd",         zrt::componentTypeName(zrt::ComponentPdf),
                                      "ofd",  "web",  "embedDrovPage"};
    bool stageIsNumber = false;
    text("stage").toInt(&stageIsNumber);

    return isOneOf("filetype", {"local", "cloud", "online"}) && isOneOf("pagetype", applications)
           && isOneOf("appName", applications) && isOneOf("isinpreviewmode", {"true", "false"}) && isNumber("fileid")
           && isNumber("opentimestamp") && isNumber("pid") && text("relateid").size() <= MaxRelateIdLength
           && (stageIsNumber || text("stage").isEmpty()) && text("keypointlist").size() <= MaxKeyPointsLength
           && text("keypointlinelist").size() <= MaxKeyPointsLength;
}

} // namespace

QVariantMap storedOpenFileRecord(const QString &key)
{
    return key.isEmpty() ? QVariantMap() : recordStore().value(key).toMap();
}

void storeOpenFileRecord(const QString &key, const QVariantMap &record)
{
    if (isDocOpenFailedReportAllowed() && !key.isEmpty() && !record.isEmpty())
        recordStore().setValue(key, record);
}

void removeStoredOpenFileRecord(const QString &key)
{
    // Most opens end without having been stored, and a read is much cheaper than a write.
    if (isDocOpenFailedReportAllowed() && !key.isEmpty() && recordStore().contains(key))
        recordStore().remove(key);
}

void removeAllStoredOpenFileRecords()
{
    recordStore().remove({});
}

QStringList collectStaleOpenFileRecordKeys()
{
    if (!drovApp)
        return {};
    QStringList stale;
    for (const QString &key : recordStore().childKeys()) {
        const QVariantMap record = storedOpenFileRecord(key);
        if (record["opentimestamp"].toLongLong() == 0)
            removeStoredOpenFileRecord(key);
        else if (isStale(record))
            stale << key;
    }
    return stale;
}

bool validateStoredOpenFileRecord(QVariantMap &record)
{
    if (record.isEmpty() || !hasOnlyKnownKeys(record) || !hasPlausibleValues(record))
        return false;
    for (const auto &[key, length] : ShortenedEntries) {
        if (record.contains(key))
            record[key] = record[key].toString().left(length);
    }
    return true;
}
