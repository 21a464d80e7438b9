#pragma once

#include "ztimerecord.h"

#include <QObject>
#include <QStringList>

#include <array>

struct PercentileRow;

/// Times the stages of the start and a few repeated document operations, and reports them at the end of the run. For
/// the main thread only.
class ZDrovStartupCounter : public QObject
{
    Q_OBJECT

public:
    enum RecordType { Startup, StartPage, StartPageData, NewFile };
    enum MultiRecordInfoType {
        OpenFile,
        FirstRender,
        EnterPrintPreview,
        LeavePrintPreview,
        Copy,
        Paste,
        PerceivedOpenFile
    };
    enum AppType : int { Writer, Spreadsheet, Presentation, Pdf, NoApp };

    /// When the launcher started the process, in nanoseconds of the steady clock; 0 when it did not say.
    static qint64 s_tpBeginPerfCount;

    static ZDrovStartupCounter *instance();

    // Intervals that a run has once
    void recordBegin(RecordType type);
    void recordEnd(RecordType type, bool keepFirstEnd);
    void recordStartupBegin() { recordBegin(Startup); }
    void recordStartupEnd();
    void recordStartPageBegin() { recordBegin(StartPage); }
    void recordStartPageEnd() { recordEnd(StartPage, true); }
    void recordStartPageDataBegin() { recordBegin(StartPageData); }
    void recordStartPageDataEnd() { recordEnd(StartPageData, true); }
    void recordNewFileBegin(AppType app);
    void recordNewFileEnd(AppType) { recordEnd(NewFile, true); }
    void recordTabbarShow();
    void recordFirstArdoPage();
    void recordAppNewFileBegin(const QString &) { m_newFileRender = true; }
    void recordAppNewFileEnd(const QString &) {}

    // Durations that others have measured
    void recordPreReadTimeCost(qint64 time) { m_preReadTime = time; }
    void recordSplashShowTimeCost(qint64 time) { m_splashShowTime = time; }
    void recordAsNewInstWaitTimeCost(qint64 time) { m_asNewInstWaitTime = time; }
    void recordNewDocsPageTimeCost(qint64 time) { m_newDocsPageTime = time; }
    void recordNewDocsPageAppName(const QString &app) { m_newDocsPageAppName = app; }
    /// Posted at once, for each application the first time only.
    void recordNewDocsPageTimeCost(const QString &app, qint64 time);

    // Repeated intervals
    void multiRecordBegin(MultiRecordInfoType type);
    void multiRecordEnd(MultiRecordInfoType type);
    void multiRecordDiscard(MultiRecordInfoType type);
    /// The milliseconds of the last interval, or -1 unless that is complete.
    qint64 getCurrentMultiRecordElapsed(MultiRecordInfoType type);
    void startModelDialog();
    void endModelDialog();
    void drovOpenFileBegin(AppType app);
    void drovOpenFileEnd(AppType app);

    /// Reports the timings of this run.
    void commit();

private:
    ZDrovStartupCounter() = default;

    // Each is null for a type that is not recorded.
    ZTimeRecords *multiRecordsItem(MultiRecordInfoType type);
    ZTimeRecords *drovMultiRecordsItem(AppType app);
    ZTimeRecord *lastMultiRecord(MultiRecordInfoType type);

    void sendMultiRecords();
    void sendDrovMultiRecords();
    void sendMultiRecordsInner(std::vector<PercentileRow> rows, const std::vector<ZTimeRecords> &lists);
    void sendStartupTimes();

    qint64 m_preReadTime = 0;
    qint64 m_asNewInstWaitTime = 0;
    qint64 m_splashShowTime = 0;
    qint64 m_newDocsPageTime = 0;
    bool m_newFileIsFirst = true;
    /// A new document is showing, whose first render is not that of an opened file.
    bool m_newFileRender = false;
    std::array<ZTimeRecord, NewFile + 1> m_records;
    // Both stay empty until their first use.
    std::vector<ZTimeRecords> m_multiRecords;
    std::vector<ZTimeRecords> m_appMultiRecords;
    QString m_newFileAppName;
    QString m_newDocsPageAppName;
    QStringList m_reportedNewDocsPageApps;
};
