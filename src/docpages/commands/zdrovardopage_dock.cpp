// Messages between the document process and the dock panels or the application centre.

#include "docpages/page/zdrovardopage_p.h"

#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/jsonhelper.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/window/zcoworkdockpanelutil.h"
#include "mainwindow/zdrovmainwindow.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "util/hexid.h"
#include "zrt/info.h"

namespace {

/// What a message for an assistant's panel says about its own delivery.
struct Delivery
{
    Delivery(const QVariantMap &data, const QString &forceOpenKey)
        : taskId(data.value("task_id").toString())
        , isNotify(data.value("is_notify").toBool())
        , forceOpen(data.value(forceOpenKey).toBool())
    {
    }

    QString taskId;
    /// A notification is for any window; other messages are for the window of their task.
    bool isNotify;
    bool forceOpen;
};

/// The warnings for a message that an assistant's panel does not get.
struct Refusals
{
    const char *notCreated;
    const char *otherWindow;
};

constexpr Refusals ombrelRefusals{"__ombrel_dockpanel__>ombrel is not inited, cannot receive data, taskID: %1 ",
                                  "__ombrel_dockpanel__>cannot receive data, taskID: %1 "};
constexpr Refusals coworkRefusals{"__cowork_dockpanel__>cowork is not inited, cannot receive data, taskID: %1 ",
                                  "__cowork_dockpanel__>cannot receive data, taskID: %1 "};

bool passesGates(const ZDrovDockPanelUtility *dock, const QString &panelId, const Delivery &delivery,
                 bool isTaskOfWindow, const Refusals &refusals)
{
    const bool isMissing = dock && !dock->isDockPanelCreated(panelId);
    const bool passes = isMissing ? dock->isAutoCreateDockPanel(panelId) && delivery.isNotify && delivery.forceOpen
                                  : delivery.isNotify || isTaskOfWindow;
    if (!passes) {
        ZxLoggerLite::writeWarning(
            ZDrovArdoPagePrivate::logTag,
            QString(isMissing ? refusals.notCreated : refusals.otherWindow).arg(delivery.taskId));
    }
    return passes;
}

void reportOmbrelMessage(const Delivery &delivery, const QString &eventName, bool isCreated, const QString &source)
{
    const auto text = [](bool value) { return QString(value ? "true" : "false"); };
    dozovov::postEvent("ombrel_dockpanel_channel_link",
                       {{"task_id", delivery.taskId},
                        {"is_notify", text(delivery.isNotify)},
                        {"event_name", eventName},
                        {"force_open_ombrel", text(delivery.forceOpen)},
                        {"is_created", text(isCreated)},
                        {"beg_node", "local"},
                        {"end_node", "ombrel_dockpanel"},
                        {"curr_node", "ombrel_dockpanel"},
                        {"result", "true"},
                        {"source", source},
                        {"module", "zdrovane"},
                        {"module_ver", zrt::info::version()},
                        {"report_ver", "1.0.0"},
                        {"pb", "1"}},
                       ZDcProbability::OneIn1000);
}

bool mayDeliver(const ZDrovMainWindow *window, const QVariantMap &parameter, const QString &source)
{
    const ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
    const QString receiver = parameter.value("receiverId").toString();
    const QVariantMap data = parameter.value("data").toMap();

    if (receiver == ombrelDockPanelId()) {
        const Delivery delivery(data, "force_open_ombrel");
        reportOmbrelMessage(delivery, data.value("data").toMap().value("event_name").toString(),
                            dock && dock->isDockPanelCreated(receiver), source);
        return passesGates(dock, receiver, delivery, endsWithHexId(delivery.taskId, qintptr(window)), ombrelRefusals);
    }
    if (receiver == coworkDockPanelId()) {
        const Delivery delivery(data, "force_open_cowork");
        return passesGates(dock, receiver, delivery,
                           ZCoworkDockPanelUtil::isTargetDrovMainWindow(delivery.taskId, window), coworkRefusals);
    }
    return true;
}

} // namespace

void ZDrovArdoPagePrivate::on_processHost_sendDrovDockMessage(qint64 wid, const QString &json)
{
    const ZDrovMainWindow *window = q->isHostedWindow(wid) ? mainWindow() : nullptr;
    if (!window)
        return;
    const QJsonObject message = JsonHelper::convertStringToQJson(json);
    const QString parameter = message.value("jsonParam").toString();
    const QString source = message.value("source").toString();
    if (!mayDeliver(window, JsonHelper::stringValueToVariantMap(parameter), source))
        return;
    if (ZDrovDockPanelUtility *dock = window->getDockPanelUtility())
        dock->notifyDockMessage(message.value("moduleId").toString(), message.value("cmd").toString(), parameter,
                                source);
}

void ZDrovArdoPage::notifyAppcenterMsg(const QMap<QString, QString> &message)
{
    if (containedWindow() != 0)
        clientFor(type())->notifyAppcenterMsg(message, {this, {}, {}, "ZDrovArdoPage::notifyAppcenterMsg"});
}

void ZDrovArdoPagePrivate::onShowSyncBubble(const QString &fileId, const QString &fileName)
{
    if (ZDrovMainWindow *window = mainWindow())
        window->showRoamSyncBubble(fileId, fileName);
}

void ZDrovArdoPagePrivate::notifyDockContainerUpdates(const QString &docId, const QVariantMap &info)
{
    const ZDrovMainWindow *window = docId.isEmpty() ? nullptr : mainWindow();
    if (ZDrovDockPanelUtility *dock = window ? window->getDockPanelUtility() : nullptr)
        dock->notifyActiveDocOpenFinished(docId, info);
}
