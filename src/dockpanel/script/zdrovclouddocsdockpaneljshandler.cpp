#include "zdrovclouddocsdockpaneljshandler.h"

#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/model/zdrovpage.h"
#include "util/settings/log.h"
#include "zrt/zcc.h"

namespace {

using ZDrovPanel::DockEvent;

constexpr DockEvent NotificationEvents[] = {DockEvent::WebViewNotification, DockEvent::DockOmbrelNotification,
                                            DockEvent::DockCoworkNotification};
constexpr int CloudOnlineOpen = 0;

// The file types of the documents that take part in the panels' notifications.
bool isSupportedFileType(const QString &fileType)
{
    static const QStringList types = QStringLiteral("d;s;w;p;f;o;k;mo").split(';');
    static const bool enabled =
        zrt::zcc::flushRead(QStringLiteral("ardooffice/common/zdrovane/dockpanel/EnableWebViewEventHandler"), true)
            .toBool();
    return enabled && !fileType.isEmpty() && types.contains(fileType, Qt::CaseInsensitive);
}

QString jsonText(const QVariantMap &map)
{
    return JsonHelper::convertVariantToString(map);
}

} // namespace

ZDrovCloudDocsDockPanelJsHandler::ZDrovCloudDocsDockPanelJsHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject)
    : ZDrovDockPanelJsHandler(parent, jsObject)
{
    for (QObject *object = parent; object; object = object->parent()) {
        if (const auto *page = qobject_cast<ZDrovPage *>(object)) {
            widgetType = page->type();
            break;
        }
    }
}

ZDrovCloudDocsDockPanelJsHandler::~ZDrovCloudDocsDockPanelJsHandler()
{
    unRegisterNotificationEventHandler();
}

QString ZDrovCloudDocsDockPanelJsHandler::nativeId() const
{
    return QString::number(qint64(quintptr(this)), 16);
}

QString ZDrovCloudDocsDockPanelJsHandler::getPageProperty(const QString &key) const
{
    return pageProperties.value(key);
}

bool ZDrovCloudDocsDockPanelJsHandler::isDocumentSupported() const
{
    return isSupportedFileType(getPageProperty("fileType"));
}

void ZDrovCloudDocsDockPanelJsHandler::registerNotificationEventHandler()
{
    if (!isDocumentSupported() || !dockUtil)
        return;
    for (DockEvent event : NotificationEvents)
        dockUtil->registerEventHandler(event, this);
}

void ZDrovCloudDocsDockPanelJsHandler::unRegisterNotificationEventHandler()
{
    if (!dockUtil)
        return;
    for (DockEvent event : NotificationEvents)
        dockUtil->unregisterEventHandler(event, this);
}

void ZDrovCloudDocsDockPanelJsHandler::updateWebFileInfo(const QMap<QString, QString> &info)
{
    pageProperties = info;
    m_strFileId = getPageProperty("fileId");
    registerNotificationEventHandler();
    notifyPageInfoUpdated();
    for (QObject *object = parent(); object; object = object->parent()) {
        if (auto *page = qobject_cast<ZDrovPage *>(object)) {
            if (!m_strFileId.isEmpty() && page->property("File_ID").toString() != m_strFileId)
                page->setProperty("File_ID", m_strFileId);
            break;
        }
    }
}

void ZDrovCloudDocsDockPanelJsHandler::notifyPageInfoUpdated()
{
    if (!isDocumentSupported() || !dockUtil)
        return;
    QVariantMap info{{"fileId", getPageProperty("fileId")},
                     {"fileName", getPageProperty("fileName")},
                     {"cooperationStatus", getPageProperty("cooperationStatus")},
                     {"widgetType", QString::number(widgetType)},
                     {"pageType", docOpenTypeName(CloudOnlineOpen)},
                     {"nativeId", nativeId()}};
    if (const ZxWebViewContainer *view = container())
        info.insert("url", view->url().toString(QUrl::FullyEncoded));
    dockUtil->notifyDockMessage(defaultDockContainerId(), "cooperationStatusChanged", jsonText(info), "cloud");
}

void ZDrovCloudDocsDockPanelJsHandler::notifyPageLoadFinished(bool)
{
    if (!isDocumentSupported() || !dockUtil)
        return;
    const QString fileId = getPageProperty("fileId");
    dockUtil->notifyActiveDocOpenFinished(fileId, {{"fileId", fileId}, {"nativeId", nativeId()}});
}

void ZDrovCloudDocsDockPanelJsHandler::handleNotifyDockMessageResult(ZxWebViewJSContext &ctx, bool success,
                                                                     const QString &msg)
{
    ZDrovDockPanelJsHandler::handleNotifyDockMessageResult(ctx, success, msg);
    constexpr char Tag[] = "ZDrovCloudDocsDockPanelJsHandler::handleNotifyDockMessageResult";
    if (success)
        writeLogInfo(QString("status=%1, msg=%2, fileId=%3").arg(1).arg(msg, m_strFileId), Tag);
    else
        writeLogWarning(QString("msg=%1, fileId=%2").arg(msg, m_strFileId), Tag);
}

bool ZDrovCloudDocsDockPanelJsHandler::handleBroadcast(const QString &event, const QString &msg)
{
    if (!ZDrovDockPanelJsHandler::handleBroadcast(event, msg))
        return false;
    writeLogInfo(
        QString("broadcastEvent=%1, msg=%2, fileId=%3, fileType=%4, fileName=%5")
            .arg(event, msg, getPageProperty("fileId"), getPageProperty("fileType"), getPageProperty("fileName")),
        "ZDrovCloudDocsDockPanelJsHandler::handleBroadcast");
    return true;
}

void ZDrovCloudDocsDockPanelJsHandler::handleEvent(DockEvent event, const ZDrovPanel::BaseEventData *data)
{
    if (!data)
        return;
    const auto *message = dynamic_cast<const ZDrovPanel::CustomWebMsgEvent *>(data);
    switch (event) {
    case DockEvent::WebViewNotification:
        handleDockMsgNotification(message);
        break;
    case DockEvent::DockContainerVisibilityChanged:
        ZDrovDockPanelJsHandler::handleEvent(event, data);
        break;
    case DockEvent::DockOmbrelNotification:
        handleDockOmbrelNotification(message);
        break;
    case DockEvent::DockCoworkNotification:
        handleDockCoworkNotification(message);
        break;
    default:
        break;
    }
}

void ZDrovCloudDocsDockPanelJsHandler::handleDockCoworkNotification(const ZDrovPanel::CustomWebMsgEvent *data)
{
    handlePanelNotification(data, "event.zdrovbrowser.notifyWebViewDockCowork",
                            "ZDrovCloudDocsDockPanelJsHandler::handleDockCoworkNotification");
}

void ZDrovCloudDocsDockPanelJsHandler::handleDockOmbrelNotification(const ZDrovPanel::CustomWebMsgEvent *data)
{
    handlePanelNotification(data, "event.zdrovbrowser.notifyWebViewDockOmbrel",
                            "ZDrovCloudDocsDockPanelJsHandler::handleDockOmbrelNotification");
}

void ZDrovCloudDocsDockPanelJsHandler::handlePanelNotification(const ZDrovPanel::CustomWebMsgEvent *data,
                                                               const char *event, const char *tag)
{
    writeLogInfo(QString(), tag);
    if (!data)
        return;
    const QString name = ZDrovDockPanelUtility::fromDockEvent(data->type);
    const int members = data->extraParam.size();
    if (data->strId.isEmpty() || members == 0) {
        writeLogInfo(QString("event=%1,  extraParam.size=%2 strId is empty").arg(name).arg(members), tag);
        return;
    }
    if (m_strFileId.isEmpty()) {
        writeLogInfo(QString("event=%1,  extraParam.size=%2 webDoc strId is empty").arg(name).arg(members), tag);
        return;
    }
    if (m_strFileId != data->strId || data->extraParam.value("nativeId") != QVariant(nativeId()))
        return;
    const QString msg =
        jsonText({{"source", data->extraParam.value("source")}, {"data", data->extraParam.value("data")}});
    handleBroadcast(event, msg);
    writeLogInfo(QString("m_strFileId: %1, msg: %2").arg(m_strFileId, msg), tag);
}

void ZDrovCloudDocsDockPanelJsHandler::handleDockMsgNotification(const ZDrovPanel::CustomWebMsgEvent *data)
{
    constexpr char Tag[] = "ZDrovCloudDocsDockPanelJsHandler::handleDockMsgNotification";
    if (!data)
        return;
    const QString name = ZDrovDockPanelUtility::fromDockEvent(data->type);
    const int members = data->extraParam.size();
    if (data->strId.isEmpty() || members == 0) {
        writeLogWarning(QString("event=%1, extraParam.size=%2 strId is empty").arg(name).arg(members), Tag);
    } else if (m_strFileId.isEmpty()) {
        writeLogWarning(QString("event=%1, extraParam.size=%2 webDoc strId is empty").arg(name).arg(members), Tag);
    } else if (m_strFileId == data->strId) {
        handleBroadcast("event.zdrovbrowser.notifyWebViewDockMsg", jsonText(data->extraParam));
    }
}

void ZDrovCloudDocsDockPanelJsHandler::beforeUpdateUtility(ZDrovDockPanelUtility *oldUtil,
                                                           ZDrovDockPanelUtility *newUtil, const QVariantMap &params)
{
    ZDrovDockPanelJsHandler::beforeUpdateUtility(oldUtil, newUtil, params);
    if (!oldUtil) {
        writeLogInfo("oldDockUtil is nullptr", "ZDrovCloudDocsDockPanelJsHandler::beforeUpdateUtility");
        return;
    }
    for (DockEvent event : NotificationEvents)
        oldUtil->unregisterEventHandler(event, this);
}

void ZDrovCloudDocsDockPanelJsHandler::afterUpdateUtility(ZDrovDockPanelUtility *oldUtil,
                                                          ZDrovDockPanelUtility *newUtil, const QVariantMap &params)
{
    constexpr char Tag[] = "ZDrovCloudDocsDockPanelJsHandler::afterUpdateUtility";
    ZDrovDockPanelJsHandler::afterUpdateUtility(oldUtil, newUtil, params);
    if (!newUtil) {
        writeLogInfo("newDockUtil is nullptr", Tag);
        return;
    }
    const QString id = params.value("fileId").toString();
    if (id.isEmpty()) {
        writeLogInfo("id is empty", Tag);
        return;
    }
    if (id != m_strFileId) {
        writeLogInfo(QString("m_strFileId: %1, id: %2 is not equal").arg(m_strFileId, id), Tag);
        return;
    }
    if (!isDocumentSupported()) {
        writeLogInfo(QString("strDocFileType: %1, id: %2 is not support").arg(getPageProperty("fileType"), id), Tag);
        return;
    }
    for (DockEvent event : NotificationEvents)
        newUtil->registerEventHandler(event, this);
}
