/*
 * Watches two groups of the default project and, when one is reported, copies the items it knows
 * into local settings or the configuration centre. The constructor sets the watches at once, or on
 * the thread timing's signal if that timing is still running. Values of an unexpected type are
 * skipped and no key is removed, so a setting keeps its last value when its item disappears.
 */
#include "zdrovlantrel.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/app/zthreadtiming.h"
#include "dozovov/remote/zlantrel.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <cmath>

namespace {

constexpr qint64 HeaderBarGroup = 6015;
constexpr qint64 ProjectWideGroup = 0;

// A boolean sub-item of an object item, and the key under which it is stored.
struct NestedSwitch
{
    const char *item;
    const char *subItem;
    const char *key;

    // If the item or the sub-item is missing, Qt's lookup gives an undefined value, which the
    // callers' isBool() test turns down.
    QJsonValue valueIn(const QJsonObject &items) const { return items[item][subItem]; }
};

constexpr NestedSwitch BackupSwitches[] = {
    {"pdfAutoBackup", "lightweightFileHashEnabled", "PdfBackupLightweightFileHash"},
    {"clearBackupCache", "asyncClearEnabled", "AsyncClearBackupCache"},
};

constexpr NestedSwitch PluginSwitches[] = {
    {"zbatchprocess", "enableSaveRawPng", "zbatchprocess/enableSaveRawPng"},
    {"photopreviewerlite", "enableAsyncCopyPicture", "photo/photopreviewerlite/enableAsyncCopyPicture"},
};

bool isWholeNumber(const QJsonValue &value)
{
    constexpr double Tolerance = 1e-6;
    // Beyond this a double no longer counts in ones, and soon does not fit into 64 bits.
    constexpr double Largest = 1LL << 53;
    const double number = value.toDouble();
    return value.isDouble() && std::abs(number) <= Largest && std::abs(number - std::trunc(number)) < Tolerance;
}

void applyHeaderBarConfig(const QJsonObject &items)
{
    zrt::ZBaseSettings settings;
    settings.beginGroup("6.0/ardooffice/zdrovane");
    for (const char *name : {"deltime", "headerbar", "usercenter"}) {
        // Only strings count; a JSON number reads as empty here and leaves the setting alone.
        // Going through int normalises the text: "012" is stored as "12", and a text that is no
        // number as "0".
        const QString text = items[name].toString();
        if (!text.isEmpty())
            settings.setValue(name, QString::number(text.toInt()));
    }
}

void storeBackupSettings(const QJsonObject &items)
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("backup");
    for (const NestedSwitch &entry : BackupSwitches) {
        if (const QJsonValue value = entry.valueIn(items); value.isBool())
            settings.setValue(entry.key, value.toBool());
    }
    if (const QJsonValue delay = items["clearBackupCache"]["asyncClearDelayTime"]; isWholeNumber(delay))
        settings.setValue("AsyncClearBackupCacheDelaySec", qRound64(delay.toDouble()));
}

void applyBackupConfig(const QJsonObject &items)
{
    storeBackupSettings(items);
    for (const NestedSwitch &entry : PluginSwitches) {
        // Unlike the backup switches, these go into the configuration centre, under the plugin
        // prefix followed by the entry's key.
        if (const QJsonValue value = entry.valueIn(items); value.isBool())
            zrt::zcc::setValue(zrt::zcc::pluginPerfix() + entry.key, value.toBool());
    }

    const QString folderSizeKey = "enableGetForderSizeOptimize";
    if (const QJsonValue value = items[folderSizeKey]; value.isBool()) {
        zrt::ZCommonSettings settings;
        settings.beginGroup("Common");
        settings.setValue(folderSizeKey, value.toBool());
    }
}

// Sends a group's items to the function that knows them. Missing or invalid data changes nothing,
// and a group other than the two watched ones is ignored.
void applyLantrelGroup(qint64 group, const ZLantrelDataPtr &data)
{
    if (!data || !data->isValid())
        return;
    if (group == HeaderBarGroup)
        applyHeaderBarConfig(data->items());
    else if (group == ProjectWideGroup)
        applyBackupConfig(data->items());
}

} // namespace

ZDrovLantrel::ZDrovLantrel(QObject *parent)
    : QObject(parent)
{
    ZCoreApplication *application = ZCoreApplication::instance();
    const ZThreadTiming *timing = application ? application->getThreadTiming() : nullptr;
    // With no application or no timing object there is nothing to wait for, so the watches are set
    // right here.
    if (timing && !timing->isThreadTimingFinished()) {
        connect(timing, &ZThreadTiming::threadTiming, this, &ZDrovLantrel::onThreadTimingAddLantrel,
                Qt::UniqueConnection);
    } else {
        onThreadTimingAddLantrel();
    }
}

void ZDrovLantrel::onThreadTimingAddLantrel()
{
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel)
        return;
    // The client tells a watcher only of its own group, so the project-wide one needs a watch too.
    for (const qint64 group : {HeaderBarGroup, ProjectWideGroup})
        lantrel->addWatch(ZLantrel::DefaultProject, group, this, &ZDrovLantrel::OnLantrel);
}

void ZDrovLantrel::OnLantrel(qint64 project, qint64 group)
{
    // The notification carries just the two numbers, so the items are fetched from the service
    // now.
    if (const ZLantrel *lantrel = ZLantrel::getInstance())
        applyLantrelGroup(group, lantrel->getData(project, group));
}
