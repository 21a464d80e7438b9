#include "docpages/page/zdrovardopage_p.h"

#include "cloudnewinstance.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/stats/openfilerecords.h"
#include "diagnostics/trace/ztrace.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/container/zdrovwindowcontainerwidget.h"
#include "docpages/page/lastfolderrecords.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "individualwindow.h"
#include "mainwindow/open/componentprocess.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/log.h"
#include "util/system/filenames.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "util/unimplemented.h"

namespace {

constexpr quint8 CloudOpenRequestedKeyPoint = 33;
constexpr int CloudDocLocalOpen = 1;

/// Empty, "0" and "false" read as false; any other text as true.
bool textAsBool(const QString &text)
{
    return !(text.isEmpty() || text == "0" || text.compare("false", Qt::CaseInsensitive) == 0);
}

QString base64Utf8(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

/// Keeps "&", "=" and "#" in a value from adding or cutting keys of the link.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool isRelayed(const QMap<QString, QString> &args)
{
    return args.value("source").compare("workarea_relay", Qt::CaseInsensitive) == 0;
}

} // namespace

QString cloudFileNewInstanceLink(ZDrovPluginWidget::WidgetType type, const QMap<QString, QString> &args)
{
    QString link =
        QString("zal%1://type=open&newinstance=true&fileid=%2&historyid=%3&displayname=%4&from=%5")
            .arg(ZDrovPage::pageTypeToAppName(type), encoded(args.value("fileId")), encoded(args.value("historyid")),
                 base64Utf8(args.value("fileName")), encoded(args.value("from")));
    if (!args.value("permission").isEmpty())
        link += "&permission=" + encoded(args.value("permission"));
    for (const char *key : {"fver", "secdoccontrol", "mbcontrol"}) {
        if (const quint64 number = args.value(key).toULongLong())
            link += QString("&%1=%2").arg(key).arg(number);
    }
    if (isRelayed(args)) {
        for (const char *key : {"source", "appId", "userId", "deviceId", "ftype", "uuid", "relayBrand"})
            link += QString("&%1=%2").arg(key, encoded(args.value(key)));
        link += "&deviceName=" + base64Utf8(args.value("deviceName"));
    }
    return link;
}

void openCloudFileInNewInstance(ZDrovPluginWidget::WidgetType type, const QMap<QString, QString> &args)
{
    startComponentProcess(type, cloudFileNewInstanceLink(type, args));
}

bool ZDrovArdoPage::openCloudFile(const QMap<QString, QString> &args, ProxyStrategy strategy, ZDrovSubPage *relative,
                                  const QVariantMap &fileInfo)
{
    if (!isMatchMode(m_type))
        return false;
    const QString fileId = args.value("fileId");
    const QString fileName = args.value("fileName");
    writeLogInfo(fileName, "ZDrovArdoPage::openCloudFile");
    ZTraceSpanScope span("drov.ZDrovArdoPage.openCloudFile");
    traceSetAttrString("ardo.open.file_id", fileId);
    traceSetAttrString("ardo.open.file_name", fileName);
    traceNumberAttr("ardo.open.widget_type", m_type);

    bool sameName = false;
    if (ZDrovArdoSubPage *open = findSubPage(args, sameName)) {
        ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(open);
        if (window && !window->isActiveWindow())
            window->showToFront(true, true, false);
        open->activate(QString(), true);
        traceMarker("drov.ZDrovArdoPage.openCloudFile.activate");
        return true;
    }
    // One spreadsheet process cannot hold two workbooks of the same name.
    if (m_type == pageCalq && sameName) {
        openCloudFileInNewInstance(m_type, args);
        return false;
    }

    if (!fileInfo.value(IndividualOpenOption).toBool() && drovApp->isDocumentIndividualWinMode() && !relative) {
        ZDrovMainWindow *window = d->mainWindow();
        if (ZDrovPage *page = window ? pageForNewIndividualWindow(m_type, fileId, window) : nullptr) {
            QVariantMap info = fileInfo;
            info.insert(IndividualOpenOption, true);
            const bool opened = page->openCloudFile(args, strategy, relative, info);
            if (!opened)
                traceRecordError(ZTraceError::Business, "open failed");
            writeLogInfo(QString("IndividualWin pageType:%1, fileId: %2, fileName: %3 openInNewWindow")
                             .arg(m_type)
                             .arg(fileId, fileName),
                         "ZDrovArdoPage::openCloudFile");
            return opened;
        }
    }

    if (!subPages()) {
        traceRecordError(ZTraceError::Environment, "null m_subPages");
        return false;
    }
    const int documentId = nextDocumentID();
    OpenFileBasicInfo record{pageTypeToAppName(m_type)};
    record.fileType = "cloud";
    record.fileId = fileId.isEmpty() ? fileInfo.value("fileId").toString() : fileId;
    record.keyPoint = CloudOpenRequestedKeyPoint;
    record.isInit = true;
    submitOpenFileBasicInfo(documentId, record);

    ZDrovArdoSubPage *subPage = createSubPage(subPages(), 0);
    connect(subPage, &ZDrovArdoSubPage::sigShowSyncBubble, d.get(), &ZDrovArdoPagePrivate::onShowSyncBubble);
    connect(subPage, &ZDrovArdoSubPage::openFilesFinished, d.get(), &ZDrovArdoPagePrivate::on_openCloudFilesFinished);
    subPage->setDocumentID(documentId);
    subPage->setOpenDocMode(ZDrovArdoSubPage::OpenCloudMode);
    if (args.value("from").compare("clouddriver", Qt::CaseInsensitive) == 0)
        subPage->setProperty("checkFileUpdateOnceFlag", true);
    subPage->setWindowTitle(fileName);
    subPage->setCloudFileInfo(args);
    subPage->setOpenFileFrom(args.value("from"));
    subPage->setMbControl(args.value("mbcontrol").toULongLong());
    subPage->setSecDocControl(qint64(args.value("secdoccontrol").toULongLong()));
    subPage->setFileInfoMap(fileInfo);
    subPage->setVisible(true);

    subPages()->addSubPage(subPage);
    d->isNewCreate = false;
    subPage->setIsNewCreate(false);

    ZDrovPage *owner = subPages()->page();
    ZDrovCentralArea *area = owner ? owner->centralArea() : nullptr;
    ZDrovCentralSubPages *central = area ? area->subPages() : nullptr;
    if (!central) {
        traceRecordError(ZTraceError::Environment, "null subPages");
        return false;
    }
    if (!fileInfo.value("IgnoreWriteLastRecord").toBool()) {
        const bool fromStartPage = fileInfo.value("fromStartPage").toBool();
        noteOpenOrigin(subPage, fromStartPage, fromStartPage ? nullptr : central->currentSubPage());
    }
    central->addSubPage(subPage, strategy, relative);
    if (!args.contains("activeSubPage") || textAsBool(args.value("activeSubPage")))
        subPage->activate(QString(), true);
    if (!sameName)
        area->setCurrentPage(this);
    return true;
}

void ZDrovArdoPagePrivate::on_openCloudFilesFinished()
{
    auto *subPage = qobject_cast<ZDrovArdoSubPage *>(sender());
    if (!subPage)
        return;
    const QVariantMap info = subPage->getFileInfoMap();
    if (const QVariantMap aiParams = info.value("aiRunParmas").toMap(); !aiParams.isEmpty())
        q->triggerAi(aiParams);
    else if (info.value("triggerPlay").toBool())
        subPage->triggerCmd("FromBeginning");
    if (info.value("loadAiTrain").toBool())
        subPage->triggerCmd("aiTrain");
    if (info.value("activateVelmoraTab").toBool())
        subPage->triggerCmd("ActivateVelmoraTab");

    if (ZDrovPage *page = subPage->page(); page && drovApp->isDocumentIndividualWinMode())
        page->setProperty("collaborationSwitchingFlag", false);
    ZDrovMainWindow *window = mainWindow();
    if (ZDrovCloudSvrProxy *cloud = drovApp->cloudService()) {
        const QString id = fileIdFromArgs(info);
        cloud->setCollaborationSwitchingFlag(id, false);
        cloud->respondToCloudFileOpenFinish(window, id);
    }

    if (!info.contains("fileId"))
        return;
    const QString fileId = info.value("fileId").toString();
    QVariantMap notice{
        {"fileId", fileId}, {"filePath", subPage->getDocPath()}, {"pageType", docOpenTypeName(CloudDocLocalOpen)}};
    const QVariantMap extra = info.value("extendParam").toMap();
    if (info.contains("extendParam") && isPDF(info.value("fileName").toString())
        && extra.contains("roamingFileShareFlag"))
        notice.insert("cooperationStatus", extra.value("roamingFileShareFlag").toBool() ? "open" : "close");
    if (ZDrovDockPanelUtility *dock = window ? window->getDockPanelUtility() : nullptr; dock && !fileId.isEmpty())
        dock->notifyActiveDocOpenFinished(fileId, notice);
}

void ZDrovArdoPage::cancelOpenIO(int request)
{
    if (containedWindow()) {
        d->pendingCancelOpen = 0;
        d->container->notifyClientCancelOpenIO();
    } else {
        d->pendingCancelOpen = request;
    }
}

void ZDrovArdoPage::clearPendingCancelIO()
{
    d->pendingCancelOpen = 0;
}

void ZDrovArdoPage::slot_cooperationStatusOpenLocalFile(int documentId)
{
    emit signalLoadFile(documentId);
}

/// The process host speaks for every document process; a page takes only its own one's requests.
bool ZDrovArdoPagePrivate::isOwnWindow(qint64 wid) const
{
    const WId own = q->containedWindow();
    return own && wid == qint64(own);
}

void ZDrovArdoPagePrivate::on_processHost_notifyDrovOpenCloudFile(qint64 wid, const QVariantMap &args)
{
    if (!isOwnWindow(wid))
        return;
    ZDrovCloudFilesMgr *files = drovApp->cloudFilesMgr();
    if (ZDrovMainWindow *window = mainWindow(); window && files)
        files->downloadAndOpen(args, window);
}

void ZDrovArdoPagePrivate::on_processHost_notifyDrovOpen3rdCloudFile(qint64 wid, const QVariantMap &args)
{
    if (!isOwnWindow(wid))
        return;
    ZDrovCloudFilesMgr *files = drovApp->cloudFilesMgr();
    if (ZDrovMainWindow *window = mainWindow(); window && files)
        files->downloadAndOpen3rdCloud(args, window);
}

void ZDrovArdoPagePrivate::on_processHost_notifyGetZdcResult(qint64 wid, const QString &json)
{
    if (!isOwnWindow(wid))
        return;
    emit q->sigNotifyGetZdcResult(QJsonDocument::fromJson(json.toUtf8()).object());
}

void ZDrovArdoPage::docReopen(const QMap<QString, QString> &)
{
    DROV_UNIMPLEMENTED();
}
void ZDrovArdoPage::updateFileLastRecord(ZDrovArdoSubPage *, bool, bool, bool)
{
    DROV_UNIMPLEMENTED();
}
void ZDrovArdoPagePrivate::onDownCloudFileFinished(const QString &, const QString &, const QString &, const QString &,
                                                   const QString &, int, qint64, bool, const QString &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::onDownCloudFileFinishedV2(const QVariantMap &)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::onDownloadFileSuccess(const QString &, int)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoPagePrivate::slot_downloadFailed(int, const QString &)
{
    DROV_UNIMPLEMENTED();
}
