/*
 * Keeps the begin, end and custom times of named spans in three maps and turns a finished span
 * into a statistics event. perfLogStubBegin() has to come before perfLogStubEnd(), which stores
 * the end time and may go on to sendPerfCollectInfo(); that reads both times back from the maps.
 * The maps live in one static object without a lock. A null name or a switched-off setting stops
 * the recording functions before they touch the maps.
 */
#include "zdrovperfutil.h"

#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "util/settings/zcoldstartupcheck.h"
#include "util/settings/zdrovsettings.h"

#include <QDateTime>

namespace {

constexpr qint64 NoTime = -1;
constexpr int ScopeReportRate = 1000;
constexpr int NeverPost = 10001;

void logLine(const QString &message)
{
    ZxLoggerLite::writeInfo(QStringLiteral("zdrovane"), QStringLiteral("[ZDrovnaePerf] %1").arg(message));
}

bool isRecorded(const char *name)
{
    return name && ZDrovPerfUtil::isEnablePerf();
}

qint64 recordedTime(const QMap<QString, qint64> &times, const char *name)
{
    return isRecorded(name) ? times.value(name, NoTime) : NoTime;
}

// The share of users that a probability stands for; "0" for one that is never posted.
QString reportRateText(int probability)
{
    switch (ZDcProbability(probability)) {
    case ZDcProbability::All:
        return QStringLiteral("1");
    case ZDcProbability::OneIn100:
        return QStringLiteral("0.01");
    case ZDcProbability::OneIn1000:
        return QStringLiteral("0.001");
    }
    return QStringLiteral("0");
}

// An absent key gives defaultRate. A rate for which reportRateText() has no case becomes
// NeverPost, so an unsupported number turns posting off instead of being rounded to a near one.
int getPostDcProbability(const QString &group, const QString &key, int defaultRate)
{
    ZDrovCommonSettings settings;
    if (!group.isEmpty())
        settings.beginGroup(group);
    const int rate = settings.value(key, defaultRate).toInt();
    const int probability = reportRateText(rate) == QLatin1String("0") ? NeverPost : rate;
    logLine(QStringLiteral("%1, get rate=%2, probability=%3").arg("getPostDcProbability").arg(rate).arg(probability));
    return probability;
}

// Needs both times of the stub. A missing begin is -1 and fails the first test; a missing end
// fails the second, as does a system clock that was set back in between. Begin 500 and end 740
// give a perf_consuming of 240. On false the fields are unchanged.
bool updatePerfInfoMap(const char *perfKey, const QString &reportKey, ZDcFields &fields)
{
    const qint64 end = ZDrovPerfUtil::getStubEndPerfDataTime(perfKey);
    const qint64 begin = ZDrovPerfUtil::getStubBeginPerfDataTime(perfKey);
    if (begin < 0 || end < begin) {
        logLine(QStringLiteral("updatePerfInfoMap, timeConsuming illegal, perfKey=%1, reportKey=%3, timeConsuming=%4")
                    .arg(perfKey, reportKey, QString::number(NoTime)));
        return false;
    }
    fields.insert("perf_name", reportKey);
    fields.insert("perf_consuming", QString::number(end - begin));
    return true;
}

void logEvent(const QString &function, const QString &event, const ZDcFields &fields)
{
    // The separator also follows the last field: a=1 and b=2 come out as a=1;b=2; in the log.
    QString text;
    for (auto field = fields.begin(); field != fields.end(); ++field)
        text += field.key() + u'=' + field.value() + u';';
    logLine(QStringLiteral("%1, %2, %3").arg(function, event, text));
}

} // namespace

bool ZDrovPerfUtil::isEnablePerf()
{
    // Read at the first call and kept, so a changed setting takes effect in the next run.
    static const bool enabled = ZDrovCommonSettings().value("enablePerfLog", true).toBool();
    return enabled;
}

ZDrovPerfUtil::PrefData &ZDrovPerfUtil::perfData()
{
    static PrefData data;
    return data;
}

void ZDrovPerfUtil::perfLog(const char *name, const QString &text)
{
    if (!isEnablePerf())
        return;
    static const PerfProxy::ZEnvState state(name);
    const ZPerfLogScope perf(PerfProxy::DefaultLogKind, state);
    logLine(QStringLiteral("%1, %2").arg(name, text));
}

void ZDrovPerfUtil::perfLogStubBegin(const char *name, const QString &tag)
{
    if (!isRecorded(name))
        return;
    // The first begin wins. Overwriting it would shorten a span that is already running.
    if (perfData().stubBegin.contains(name)) {
        logLine(QStringLiteral("already existing stubStartData, stubBegin=%1, %2").arg(name, tag));
        return;
    }
    perfData().stubBegin.insert(name, QDateTime::currentMSecsSinceEpoch());
    perfMarkBegin(name);
    logLine(QStringLiteral("stubBegin=%1, %2").arg(name, tag));
}

void ZDrovPerfUtil::perfLogStubEnd(const char *name, const QString &tag, bool send)
{
    if (!isRecorded(name))
        return;
    // An end without a begin is dropped, so a name in stubEnd is also in stubBegin.
    if (!perfData().stubBegin.contains(name)) {
        logLine(QStringLiteral("not stubStartData, stubEnd=%1, %2").arg(name, tag));
        return;
    }
    // A second end neither moves the time nor sends the event again.
    if (perfData().stubEnd.contains(name))
        return;
    perfData().stubEnd.insert(name, QDateTime::currentMSecsSinceEpoch());
    perfMarkEnd(name);
    logLine(QStringLiteral("stubEnd=%1, %2").arg(name, tag));
    // Has to follow the insertion above, because the report reads the end time from the map.
    if (send)
        sendPerfCollectInfo(name, name, {}, ScopeReportRate);
}

void ZDrovPerfUtil::updateCustomPerfData(const char *name, qint64 value, bool overwrite)
{
    if (!isRecorded(name) || (!overwrite && perfData().custom.contains(name)))
        return;
    // Any negative value, such as Now, is replaced by the current time, so a caller cannot store
    // the -1 that stands for nothing recorded.
    perfData().custom.insert(name, value < 0 ? QDateTime::currentMSecsSinceEpoch() : value);
    logLine(QStringLiteral("updateCustomPerfData=%1").arg(name));
}

qint64 ZDrovPerfUtil::getStubBeginPerfDataTime(const char *name)
{
    return recordedTime(perfData().stubBegin, name);
}

qint64 ZDrovPerfUtil::getStubEndPerfDataTime(const char *name)
{
    return recordedTime(perfData().stubEnd, name);
}

qint64 ZDrovPerfUtil::getCustomPrefDataTime(const char *name)
{
    return recordedTime(perfData().custom, name);
}

void ZDrovPerfUtil::sendPerfCollectInfo(const char *perfLogName, const QString &reportKey,
                                        const QHash<QString, QString> &fields, int defaultRate)
{
    const QString function = QStringLiteral("ZDrovPerfUtil::sendPerfCollectInfo");
    // Puts the function's name into the line and logs it; as it returns void, a refusal can be
    // written as a single return statement.
    const auto refuse = [&](const char *line) { logLine(QString(line).arg(function)); };

    if (!perfLogName || reportKey.isEmpty())
        return refuse("%1, can not postGeneralEvent, perfLogName=nullptr");
    const ZCoreApplication *application = ZCoreApplication::instance();
    if (!application)
        return refuse("%1, can not postGeneralEvent, zcoreApp=nullptr");
    ZDcInfoC *statistics = application->getDcInfo();
    if (!statistics)
        return refuse("%1, can not postGeneralEvent, infoc=nullptr");

    // The settings are asked at the first report that gets this far. The answer, including that
    // call's defaultRate, then holds for the rest of the process.
    static const int probability = getPostDcProbability("perf", "reportrate", defaultRate);
    ZDcFields report = fields;
    if (!updatePerfInfoMap(perfLogName, reportKey, report))
        return refuse("%1, can not postGeneralEvent, args error");
    report.insert("reportrate", reportRateText(probability));
    report.insert("process", QCoreApplication::applicationName());
    report.insert("independentmode", application->isDrovShelllessMode() ? "true" : "false");
    report.insert("is_cold", ZColdStartupCheck::isColdStartup() ? "true" : "false");

    const QString event = QStringLiteral("zdrovane_startup_perf");
    // NeverPost is sorted out before the cast, so the statistics object does not receive it as a
    // probability.
    if (probability != NeverPost)
        statistics->postGeneralEvent(event, report, ZDcProbability(probability));
    // The event is logged even when the rate kept it from being posted.
    logEvent(function, event, report);
}

ZDrovScopeStubPerfUtil::ZDrovScopeStubPerfUtil(const QString &name, const QString &tag, bool send)
    : m_name(name)
    , m_tag(tag)
    , m_send(send)
{
    ZDrovPerfUtil::perfLogStubBegin(m_name.toUtf8().constData(), m_tag);
}

// A nested scope of the same name adds no begin of its own, yet its destructor ends the stub. The
// outer scope's end is then ignored, and the recorded span runs from the outer begin to the inner
// end.
ZDrovScopeStubPerfUtil::~ZDrovScopeStubPerfUtil()
{
    ZDrovPerfUtil::perfLogStubEnd(m_name.toUtf8().constData(), m_tag, m_send);
}
