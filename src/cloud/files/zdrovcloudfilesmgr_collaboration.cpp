#include "zdrovcloudfilesmgr.h"

#include "app/zdrovapplication.h"
#include "collaborationnotice.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"

namespace {

constexpr char DockMessageTag[] = "ZDrovCloudFilesMgr::_notifyDockMessage";

} // namespace

void ZDrovCloudFilesMgr::collaborationNotify(const QVariantMap &notice)
{
    ZDrovCollarationMgr *collaboration = collarationMgr();
    const QString action = notice.value("action").toString();
    const QString fileId = notice.value("fileid").toString();
    const QList<int> pageTypes = pageTypesOfNotice(notice);
    if (pageTypes.isEmpty())
        return;

    const CollaborationNoticeRecord record = collaborationNoticeRecord(notice, pageTypes);
    if (action == "closeCollaboration")
        collaboration->setCollarationInfo(fileId, record.record);
    else if (action == "setCooperationStatus" || action == "showLocalFileHistory")
        collaboration->updateCooperationStatus(fileId, record.record);
    for (int type : pageTypes)
        ZDrovCollarationMgr::notifyHalvernOpenFromWeb(record.method, record.record, type);
    _notifyDockMessage(notice);
}

void ZDrovCloudFilesMgr::_notifyDockMessage(const QVariantMap &notice)
{
    if (notice.isEmpty() || !drovApp)
        return;
    const QString action = notice.value("action").toString();
    if (action.isEmpty())
        return;
    const QString fileId = notice.value("fileid").toString();
    const QString fileName = notice.value("fname").toString();

    const QMap<QString, QString> keys{{"fileId", fileId}, {"fileName", fileName}};
    int widgetType = -1;
    QPointer<ZDrovMainWindow> window;
    bool sameName = false;
    for (ZDrovMainWindow *candidate : drovApp->mainWindows()) {
        ZDrovCentralArea *area = candidate ? candidate->centralArea() : nullptr;
        for (int i = 0; area && !window && i < area->pageCount(); ++i) {
            auto *page = qobject_cast<ZDrovArdoPage *>(area->pageAt(i));
            if (page && page->findSubPage(keys, sameName)) {
                widgetType = page->type();
                window = candidate;
            }
        }
        if (window)
            break;
    }

    const auto logLine = [&](const char *format) {
        ZxLoggerLite::writeInfo(
            DockMessageTag, QString::fromLatin1(format).arg(action, fileId, fileName, QString::number(int(sameName))));
    };
    if (!window) {
        window = drovApp->currentDrovMainWindow();
        logLine("action: %1, fileId: %2, fileName: %3, bHasSameName: %4 mainWindow findSubPage nullptr, "
                "currentDrovMainWindow");
        if (!window) {
            logLine("action: %1, fileId: %2, fileName: %3, bHasSameName: %4 mainWindow is nullptr, return!");
            return;
        }
    }

    const QString status = dockCooperationStatus(notice);
    if (status.isEmpty()) {
        logLine("action: %1, fileId: %2, fileName: %3, bHasSameName: %4 status is empty, return!");
        return;
    }
    QVariantMap message{{"fileId", fileId}, {"fileName", fileName}, {"cooperationStatus", status}};
    if (widgetType != -1)
        message.insert("widgetType", QString::number(widgetType));
    if (ZDrovDockPanelUtility *dock = window->getDockPanelUtility())
        dock->notifyDockMessage(ZDrovDockPanelUtility::getDefaultDockContainerId(), "cooperationStatusChanged",
                                JsonHelper::convertVariantToString(message), "cloud");
}
