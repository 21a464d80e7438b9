#include "zdrovstartupcounter.h"

#include "diagnostics/timing/percentilereport.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "util/settings/zcoldstartupcheck.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QVariant>

#include <chrono>

namespace {

constexpr char NewDocsPageEvent[] = "performance_drovane_newdocspagetime";
constexpr long RunsPerStartupEvent = 10'000;
constexpr long RunsPerNewDocsEvent = 1000;

qint64 now()
{
    return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QString appNameOf(ZDrovStartupCounter::AppType app)
{
    return QStringList{"ardo", "calq", "slyd", zrt::componentTypeName(zrt::ComponentPdf)}.value(app);
}

ZTimeRecords *listAt(std::vector<ZTimeRecords> &lists, int index, int count)
{
    if (index < 0 || index >= count)
        return nullptr;
    lists.resize(count);
    return &lists[index];
}

ZTimeRecord *lastOf(ZTimeRecords *list)
{
    return list && !list->empty() ? &list->back() : nullptr;
}

void recordBeginInner(ZTimeRecords *list)
{
    if (list && (list->empty() || list->back().end > 0))
        list->emplace_back().begin = now();
}

void recordEndInner(ZTimeRecords *list)
{
    if (ZTimeRecord *last = lastOf(list); last && last->begin > 0)
        last->end = now();
}

void recordDiscardInner(ZTimeRecords *list)
{
    if (lastOf(list))
        list->pop_back();
}

QString durationText(const ZTimeRecord &record)
{
    return QString::number(record.isComplete() ? record.durationMs() : 0);
}

QString boolText(bool value)
{
    return QVariant(value).toString();
}

} // namespace

qint64 ZDrovStartupCounter::s_tpBeginPerfCount = 0;

ZDrovStartupCounter *ZDrovStartupCounter::instance()
{
    static ZDrovStartupCounter counter;
    return &counter;
}

void ZDrovStartupCounter::recordBegin(RecordType type)
{
    if (type == NewFile)
        m_newFileRender = true;
    if (size_t(type) < m_records.size() && m_records[type].begin <= 0)
        m_records[type].begin = now();
}

void ZDrovStartupCounter::recordEnd(RecordType type, bool keepFirstEnd)
{
    if (size_t(type) >= m_records.size())
        return;
    ZTimeRecord &record = m_records[type];
    if (record.begin > 0 && !(keepFirstEnd && record.end > 0))
        record.end = now();
}

void ZDrovStartupCounter::recordStartupEnd()
{
    if (s_tpBeginPerfCount > 0)
        m_records[Startup].begin = s_tpBeginPerfCount;
    recordEnd(Startup, false);
}

void ZDrovStartupCounter::recordNewFileBegin(AppType app)
{
    recordBegin(NewFile);
    if (m_newFileAppName.isEmpty())
        m_newFileAppName = appNameOf(app);
}

void ZDrovStartupCounter::recordTabbarShow()
{
    if (m_records[NewFile].end > 0)
        recordEnd(NewFile, false);
}

void ZDrovStartupCounter::recordFirstArdoPage()
{
    if (m_records[NewFile].begin <= 0)
        m_newFileIsFirst = false;
}

void ZDrovStartupCounter::recordNewDocsPageTimeCost(const QString &app, qint64 time)
{
    if (m_reportedNewDocsPageApps.contains(app))
        return;
    m_reportedNewDocsPageApps << app;
    dozovov::postEvent(NewDocsPageEvent, {{"appname", app}, {"newdocspagetime", QString::number(time)}},
                       ZDcProbability::OneIn1000);
}

ZTimeRecords *ZDrovStartupCounter::multiRecordsItem(MultiRecordInfoType type)
{
    if (type == FirstRender && m_newFileRender)
        return nullptr;
    return listAt(m_multiRecords, type, PerceivedOpenFile + 1);
}

ZTimeRecords *ZDrovStartupCounter::drovMultiRecordsItem(AppType app)
{
    return listAt(m_appMultiRecords, app, NoApp);
}

ZTimeRecord *ZDrovStartupCounter::lastMultiRecord(MultiRecordInfoType type)
{
    return lastOf(multiRecordsItem(type));
}

void ZDrovStartupCounter::multiRecordBegin(MultiRecordInfoType type)
{
    if (type == OpenFile)
        m_newFileRender = false;
    recordBeginInner(multiRecordsItem(type));
}

void ZDrovStartupCounter::multiRecordEnd(MultiRecordInfoType type)
{
    recordEndInner(multiRecordsItem(type));
    const ZTimeRecord *render = type == FirstRender ? lastMultiRecord(FirstRender) : nullptr;
    if (!render || !render->isComplete())
        return;
    if (const ZTimeRecord *open = lastMultiRecord(OpenFile); open && open->isComplete())
        multiRecordsItem(PerceivedOpenFile)->push_back({{open->begin, render->end}, 0, open->modalTotal});
}

void ZDrovStartupCounter::multiRecordDiscard(MultiRecordInfoType type)
{
    recordDiscardInner(multiRecordsItem(type));
}

qint64 ZDrovStartupCounter::getCurrentMultiRecordElapsed(MultiRecordInfoType type)
{
    const ZTimeRecord *last = lastMultiRecord(type);
    return last && last->isComplete() ? last->durationMs() : -1;
}

void ZDrovStartupCounter::startModelDialog()
{
    if (ZTimeRecord *open = lastMultiRecord(OpenFile); open && open->isRunning() && open->modalBegin <= 0)
        open->modalBegin = now();
}

void ZDrovStartupCounter::endModelDialog()
{
    if (ZTimeRecord *open = lastMultiRecord(OpenFile); open && open->isRunning() && open->modalBegin > 0)
        open->modalTotal += (now() - std::exchange(open->modalBegin, 0)) / perftime::NanosecondsPerMs;
}

void ZDrovStartupCounter::drovOpenFileBegin(AppType app)
{
    recordBeginInner(drovMultiRecordsItem(app));
}

void ZDrovStartupCounter::drovOpenFileEnd(AppType app)
{
    recordEndInner(drovMultiRecordsItem(app));
}

void ZDrovStartupCounter::commit()
{
    if (!zrt::zcmc::support("DrovStartupInfoCollect"))
        return;
    if (QCoreApplication::applicationName() == "ardooffice")
        sendDrovMultiRecords();
    else
        sendMultiRecords();
    if (s_tpBeginPerfCount > 0 && (m_records[NewFile].durationMs() != 0 || m_records[Startup].isComplete()))
        sendStartupTimes();
}

void ZDrovStartupCounter::sendMultiRecords()
{
    sendMultiRecordsInner({{"openfiletime", "OpenTimes"},
                           {"firstrendertime", "RenderTimes"},
                           {"enterprintpreviewtime", "EnterPrintPreviewTimes"},
                           {"leaveprintpreviewtime", "LeavePrintPreviewTimes"},
                           {"copytime", "CopyTimes"},
                           {"pastetime", "PasteTimes"},
                           {"perceivedopenfiletime", "PerceivedOpenTimes"}},
                          m_multiRecords);
}

void ZDrovStartupCounter::sendDrovMultiRecords()
{
    sendMultiRecordsInner({{"ardo_openfiletime", "ArdoOpenTimes"},
                           {"calq_openfiletime", "CalqOpenTimes"},
                           {"slyd_openfiletime", "SlydOpenTimes"},
                           {"pdf_openfiletime", "PdfOpenTimes"}},
                          m_appMultiRecords);
}

void ZDrovStartupCounter::sendMultiRecordsInner(std::vector<PercentileRow> rows, const std::vector<ZTimeRecords> &lists)
{
    PercentileReport report;
    for (size_t i = 0; i < lists.size(); ++i)
        report.add(rows[i], lists[i]);

    const auto ifComplete = [](const ZTimeRecord &record) {
        return record.isComplete() ? ZTimeRecords{record} : ZTimeRecords();
    };
    report.add({"mainwinshowtime", "StartupTimes"}, ifComplete(m_records[Startup]));
    report.add({"newfiletime", "NewfileTimes"}, ifComplete(m_records[NewFile]));
    report.finish();
}

void ZDrovStartupCounter::sendStartupTimes()
{
    QString appName = QCoreApplication::applicationName();
    if (!m_newFileAppName.isEmpty())
        appName += u'-' + m_newFileAppName;
    const ZDcFields newDocsFields{{"appname", appName},
                                  {"newdocspageappname", m_newDocsPageAppName},
                                  {"newdocspagetime", QString::number(m_newDocsPageTime)}};

    if (ZDcInfoCDetail::randomHit(1, RunsPerStartupEvent)) {
        const ZCoreApplication *app = ZCoreApplication::instance();
        ZDcFields fields{{"mainwinshowtime", durationText(m_records[Startup])},
                         {"startpginittime", durationText(m_records[StartPage])},
                         {"startpgdatatime", durationText(m_records[StartPageData])},
                         {"newfiletime", durationText(m_records[NewFile])},
                         {"prereadtime", QString::number(m_preReadTime)},
                         {"splashwinshowtime", QString::number(m_splashShowTime)},
                         {"asnewinstwaittime", QString::number(m_asNewInstWaitTime)},
                         {"iscoldstartup", boolText(ZColdStartupCheck::isColdStartup())},
                         {"isshelllessmode", boolText(app && app->isDrovShelllessMode())},
                         {"newfileisfirst", boolText(m_newFileIsFirst)},
                         // Not measured, but a fixed part of the event.
                         {"procmainwinshowtime", "0"}};
        fields.insert(newDocsFields);
        dozovov::postEvent("performance_drovane_startuptime", fields);
    }
    if (ZDcInfoCDetail::randomHit(1, RunsPerNewDocsEvent))
        dozovov::postEvent(NewDocsPageEvent, newDocsFields);
}
