#include "openreport.h"

#include "diagnostics/trace/ztrace.h"
#include "pages/model/zdrovpage.h"

#include <QFileInfo>

using W = ZDrovPluginWidget;

bool isOfficeApplication(W::WidgetType pageType)
{
    return pageType == W::pageArdo || pageType == W::pageCalq || pageType == W::pageSlyd || pageType == W::pageMarrel;
}

OpenReport::OpenReport(int documentId, W::WidgetType pageType, OpenKeyPoint keyPoint)
    : info{ZDrovPage::pageTypeToAppName(pageType)}
    , m_documentId(documentId)
{
    info.keyPoint = quint8(keyPoint);
}

void OpenReport::describeFile(const QString &path, const QString &fileId)
{
    info.fileExt = QFileInfo(path).suffix();
    info.fileId = fileId;
    info.fileType = fileStorageType(fileId, path);
}

void OpenReport::submit() const
{
    submitOpenFileBasicInfo(m_documentId, info);
}

void OpenReport::persist(int lineMark)
{
    info.keyPointLine = lineMark;
    info.needPersist = true;
    submit();
}

void OpenReport::finish(OpenFileStageCode code, const QString &detail) const
{
    submitOpenFileStageCode(m_documentId, info.appName, code, detail);
}

void OpenReport::fail(const QString &detail) const
{
    submit();
    finish(OpenFileStageCode::EnvironmentFailure, detail);
}

void OpenReport::refuse(const char *traceType, const char *traceText, const char *detail) const
{
    traceRecordError(traceType, traceText);
    fail(QString::fromLatin1(detail ? detail : traceText));
}

void dismissOpenRecord(int documentId, W::WidgetType pageType)
{
    // The stage code ends the record and hands it to the collector, so the record is not handed over a second time:
    // what is left is dropped. Without a collector the record kept for the next run is reported now, as the false
    // alarm that it is, rather than by the next run as an open during which the program ended.
    const QString appName = ZDrovPage::pageTypeToAppName(pageType);
    submitOpenFileStageCode(documentId, appName, OpenFileStageCode::FalsePositive, "False Positive");
    discardOpenFileRecord(documentId, appName);
}

void settleOpenRecord(int documentId, W::WidgetType pageType)
{
    const QString appName = ZDrovPage::pageTypeToAppName(pageType);
    if (!isOfficeApplication(pageType) || !isOpenDocInfoCollectEnabled(appName))
        discardOpenFileRecord(documentId, appName);
}
