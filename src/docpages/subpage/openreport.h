#pragma once

#include "diagnostics/stats/openfilerecords.h"
#include "pages/plugin/zdrovpluginwidget.h"

/// The writer, the spreadsheet, the presentation or the PDF component.
bool isOfficeApplication(ZDrovPluginWidget::WidgetType pageType);

/// The places that an open passes in a document sub page, as the statistics number them.
enum class OpenKeyPoint : quint8 {
    CrashShown = 35,
    WindowAdded = 36,
    Load = 37,
    LoadStarted = 38,
    Open = 39,
    Recover = 40,
    NotFound = 41,
    RequestAdopted = 43,
    CloudTookOver = 44,
    ExecuteLoad = 45,
};

/// One stage of a document's open record.
class OpenReport
{
public:
    OpenReport(int documentId, ZDrovPluginWidget::WidgetType pageType, OpenKeyPoint keyPoint);

    void describeFile(const QString &path, const QString &fileId);
    void submit() const;
    /// Submits the stage so that it outlasts a crash of the shell.
    void persist(int lineMark = 0);
    /// Ends the record as a failure.
    void finish(OpenFileStageCode code, const QString &detail = {}) const;
    /// Submits the stage and ends the record as a failure of the environment.
    void fail(const QString &detail) const;
    /// The same, and marks the current span. \a detail is the span's text unless given.
    void refuse(const char *traceType, const char *traceText, const char *detail = nullptr) const;

    OpenFileBasicInfo info;

private:
    int m_documentId;
};

/// Ends a record that looks like a failed open and is none.
void dismissOpenRecord(int documentId, ZDrovPluginWidget::WidgetType pageType);
/// The process has answered. Unless it goes on reporting stages itself, the record ends here.
void settleOpenRecord(int documentId, ZDrovPluginWidget::WidgetType pageType);
