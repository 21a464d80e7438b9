#include "zdrovdockpaneljshandler.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/script/zxjsapieventhandler.h"
#include "dozovov/script/zxwebviewasynjsobject.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "util/settings/log.h"

#include <QJsonDocument>

namespace {

using ZDrovPanel::DockEvent;

constexpr char ContainerVisibilityEvent[] = "event.dockPanel.dockContainerVisibilityChanged";
constexpr int PointerDigits = 8;

// The shared error step: "errormsg" only for a text, "callstatus" always.
void writeStatus(ZxWebViewJSContext &ctx, const QString &errorText)
{
    if (!errorText.isEmpty())
        ctx.setResult("errormsg", errorText);
    ctx.setResult("callstatus", errorText.isEmpty() ? "ok" : "error");
}

QString pointerText(const void *pointer)
{
    return QString::number(quintptr(pointer), 16).rightJustified(PointerDigits, '0');
}

ZDrovPage *firstPageOf(QObject *object)
{
    for (; object; object = object->parent()) {
        if (auto *page = qobject_cast<ZDrovPage *>(object))
            return page;
    }
    return nullptr;
}

} // namespace

ZDrovDockPanelJsHandler::ZDrovDockPanelJsHandler(QObject *parent, ZxWebViewAsynJSObject *jsObject)
    : ZxWebViewJSApiHandler(parent, jsObject)
{
    if (!drovApp)
        return;
    const ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    if (!utility)
        return;
    dockUtil = utility;
    utility->registerEventHandler(DockEvent::DockContainerVisibilityChanged, this);
    connect(utility, &ZDrovDockPanelUtility::sigRelativeDockUtilChanged, this,
            &ZDrovDockPanelJsHandler::onRelativeDockUtilChanged, Qt::UniqueConnection);
}

ZDrovDockPanelJsHandler::~ZDrovDockPanelJsHandler()
{
    if (dockUtil)
        dockUtil->unregisterEventHandler(DockEvent::DockContainerVisibilityChanged, this);
}

void ZDrovDockPanelJsHandler::isDockPanelVisible(ZxWebViewJSContext &ctx)
{
    QString errorText;
    bool visible = false;
    const QVariantMap args = parseContextArgs(ctx, false);
    if (args.isEmpty()) {
        errorText = "arg is empty";
    } else if (const QString panelId = args.value("panelId").toString(); panelId.isEmpty()) {
        errorText = "panelId is empty";
    } else if (!dockUtil) {
        errorText = "dockUtil is nullptr";
    } else {
        visible = dockUtil->isDockPanelVisible(panelId);
    }
    writeStatus(ctx, errorText);
    ctx.setResult("result", visible);
}

void ZDrovDockPanelJsHandler::setDockPanelVisible(ZxWebViewJSContext &ctx)
{
    QString errorText;
    const QVariantMap args = parseContextArgs(ctx, false);
    const QString panelId = args.value("panelId").toString();
    const bool visible = args.value("visible", false).toBool();
    if (args.isEmpty()) {
        errorText = "arg is empty";
    } else if (panelId.isEmpty()) {
        errorText = "panelId is empty";
    } else if (!dockUtil) {
        errorText = "dockUtil is nullptr";
    } else if (dockUtil->isDockPanelVisible(panelId) == visible) {
        errorText = QString("panel visible status is not change, visible: %1").arg(visible ? 1 : 0);
    } else {
        const int type = dockPanelTypeFromId(panelId);
        dockUtil->setDockPanelVisible(panelId, visible, type, dockPanelPluginName(type), QVariantMap(), true);
    }
    writeStatus(ctx, errorText);
}

void ZDrovDockPanelJsHandler::isDockPanelEntryVisible(ZxWebViewJSContext &ctx)
{
    const QVariantMap args = parseContextArgs(ctx, false);
    const QString panelId = args.value("panelId").toString();
    if (!dockUtil) {
        writeStatus(ctx, "dockUtil is nullptr");
    } else if (args.isEmpty()) {
        writeStatus(ctx, "arg is empty");
    } else if (panelId.isEmpty()) {
        writeStatus(ctx, "panelId is empty");
    } else {
        ctx.setResult("result", dockUtil->isDockPanelEntryVisible(panelId));
        writeStatus(ctx, QString());
    }
}

void ZDrovDockPanelJsHandler::isDockContainerVisible(ZxWebViewJSContext &ctx)
{
    ctx.setResult("result", false);
    if (!dockUtil) {
        writeStatus(ctx, "dockUtil is nullptr");
        return;
    }
    writeStatus(ctx, QString());
    ctx.setResult("result", dockUtil->isDockContainerVisible());
}

void ZDrovDockPanelJsHandler::notifyDockContainerMsg(ZxWebViewJSContext &ctx)
{
    const QVariantMap args = parseContextArgs(ctx, false);
    if (!dockUtil || args.isEmpty())
        return;
    const QString moduleId = args.contains("moduleId") ? args.value("moduleId").toString() : defaultDockContainerId();
    const QString cmd = args.value("cmd").toString();
    const QString source = args.value("source").toString();
    const QString param = JsonHelper::convertQJsonToString(QJsonObject::fromVariantMap(args.value("param").toMap()));
    const bool ok = dockUtil->notifyDockMessage(moduleId, cmd, param, source);
    handleNotifyDockMessageResult(ctx, ok, cmd);
}

void ZDrovDockPanelJsHandler::handleNotifyDockMessageResult(ZxWebViewJSContext &ctx, bool success, const QString &msg)
{
    ctx.setResult("success", success);
    if (!success)
        ctx.setResult("errorMsg", msg);
}

bool ZDrovDockPanelJsHandler::handleBroadcast(const QString &event, const QString &msg)
{
    constexpr char Tag[] = "ZDrovDockPanelJsHandler::handleBroadcast";
    const ZxWebViewAsynJSObject *object = jsObject();
    if (!object) {
        writeLogInfo(QString("broadcastEvent=%1, msg=%2, jsObject=null return").arg(event, msg), Tag);
        return false;
    }
    ZxJSApiEventHandler *events = object->eventHandler();
    if (!events) {
        writeLogInfo(QString("broadcastEvent=%1, msg=%2, eventHandler=null return").arg(event, msg), Tag);
        return false;
    }
    events->fireEvent(event, msg);
    return true;
}

void ZDrovDockPanelJsHandler::handleEvent(DockEvent event, const ZDrovPanel::BaseEventData *data)
{
    if (data && event == DockEvent::DockContainerVisibilityChanged)
        handleDockContainerVisibilityChanged(dynamic_cast<const ZDrovPanel::CustomDockContainerVisibleEvent *>(data));
}

void ZDrovDockPanelJsHandler::handleDockContainerVisibilityChanged(
    const ZDrovPanel::CustomDockContainerVisibleEvent *data)
{
    if (!data)
        return;
    const QVariantMap map{{"visible", data->visible}};
    handleBroadcast(ContainerVisibilityEvent, JsonHelper::convertVariantToString(map));
}

void ZDrovDockPanelJsHandler::onRelativeDockUtilChanged(ZDrovDockPanelUtility *newUtil, QVariantMap params)
{
    constexpr char Tag[] = "ZDrovDockPanelJsHandler::onRelativeDockUtilChanged";
    if (!params.contains("page")) {
        writeLogInfo("params does not contain 'page' param", Tag);
        return;
    }
    const ZDrovPage *paramPage = qobject_cast<ZDrovPage *>(params.value("page").value<QObject *>());
    const ZDrovPage *currentPage = firstPageOf(this);
    if (!paramPage || !currentPage || paramPage != currentPage) {
        writeLogInfo(QString("page mismatch: paramPage=0x%1, currentPage=0x%2")
                         .arg(pointerText(paramPage), pointerText(currentPage)),
                     Tag);
        return;
    }
    ZDrovDockPanelUtility *oldUtil = dockUtil;
    beforeUpdateUtility(oldUtil, newUtil, params);
    dockUtil = newUtil;
    afterUpdateUtility(oldUtil, newUtil, params);
}

void ZDrovDockPanelJsHandler::beforeUpdateUtility(ZDrovDockPanelUtility *oldUtil, ZDrovDockPanelUtility *,
                                                  const QVariantMap &)
{
    if (!oldUtil) {
        writeLogInfo("oldDockUtil is nullptr", "ZDrovDockPanelJsHandler::beforeUpdateUtility");
        return;
    }
    oldUtil->unregisterEventHandler(DockEvent::DockContainerVisibilityChanged, this);
    disconnect(oldUtil, &ZDrovDockPanelUtility::sigRelativeDockUtilChanged, this,
               &ZDrovDockPanelJsHandler::onRelativeDockUtilChanged);
}

void ZDrovDockPanelJsHandler::afterUpdateUtility(ZDrovDockPanelUtility *, ZDrovDockPanelUtility *newUtil,
                                                 const QVariantMap &)
{
    if (!newUtil) {
        writeLogInfo("newDockUtil is nullptr", "ZDrovDockPanelJsHandler::afterUpdateUtility");
        return;
    }
    newUtil->registerEventHandler(DockEvent::DockContainerVisibilityChanged, this);
    connect(newUtil, &ZDrovDockPanelUtility::sigRelativeDockUtilChanged, this,
            &ZDrovDockPanelJsHandler::onRelativeDockUtilChanged, Qt::UniqueConnection);
}
