#include "app/zdrovapplication.h"
#include "dockpanel/panels/zdrovdockcontainerwidget.h"
#include "dockpanel/utility/dockpanelids.h"
#include "dockpanel/utility/zdrovdockpanelutility_p.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/callbyname.h"
#include "dozovov/core/jsonhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "util/settings/log.h"

#include <QJsonDocument>

#include <utility>

using W = ZDrovPluginWidget;

namespace {

constexpr char NotifyTag[] = "ZDrovDockPanelUtility::notifyDockMessage";
constexpr char ShareTag[] = "ZDrovDockPanelUtility::notifyDocShareLinkReady";
/// How far up from a web view the dock container is looked for.
constexpr int MaxMouseWalkDepth = 20;

/// Reads the receiver and the flags of a message from its parameter, which may also come as Base64.
void fillPanelMsgFromParam(const QString &param, ZDrovPanel::drovPanelMsg &message)
{
    if (param.isEmpty())
        return;
    QJsonObject object = JsonHelper::convertStringToQJson(param);
    if (object.isEmpty())
        object = JsonHelper::convertStringToQJson(QString::fromUtf8(QByteArray::fromBase64(param.toUtf8())));
    if (object.isEmpty())
        return;
    // The names are looked for in the text as it came, so that a Base64 parameter names no receiver.
    if (param.contains("receiverId"))
        message.receiverId = object.value("receiverId").toVariant().toString();
    if (param.contains("isCallback"))
        message.isCallback = object.value("isCallback").toBool(false);
    message.bShowPanel = object.value("bShowPanel").toBool(true);
}

/// The window id of the web view of the current window's panel of that type, as text; empty when there is none.
QString panelViewWindowId(ZDrovPanel::eDockPanelType type)
{
    const ZDrovMainWindow *window = drovApp->currentDrovMainWindow();
    const ZDrovDockPanelUtility *utility = window ? window->getDockPanelUtility() : nullptr;
    const QWidget *view = utility ? utility->getCefViewWidget(type) : nullptr;
    // effectiveWinId() does not make the view native, as winId() would it and its siblings.
    return view && view->effectiveWinId() ? QString::number(view->effectiveWinId()) : QString();
}

QString hex8(const void *object)
{
    return QString("%1").arg(quintptr(object), 8, 16, QLatin1Char('0'));
}

} // namespace

bool ZDrovDockPanelUtility::notifyDockMessage(const QString &moduleId, const QString &cmd, const QString &param,
                                              const QString &source, QObject *sender)
{
    if (moduleId.isEmpty() || cmd.isEmpty() || source.isEmpty() || !drovApp) {
        writeLogWarning("args is empty", NotifyTag);
        return false;
    }
    QJsonObject object = JsonHelper::convertStringToQJson(param);
    if (cmd == ombrelDockPanelId())
        object.insert("ombrel_panel_wid", panelViewWindowId(ZDrovPanel::OmbrelPanel));
    else if (cmd == coworkDockPanelId())
        object.insert("cowork_panel_wid", panelViewWindowId(ZDrovPanel::CoworkPanel));
    QString param2 = JsonHelper::convertQJsonToString(object);
    ZDrovPanel::drovPanelMsg message;
    message.source = source;
    message.cmd = cmd;
    message.param = param2;
    // The fields come from the text as it was received, which may be Base64.
    fillPanelMsgFromParam(param, message);
    writeLogInfo(QString("this:0x%1 moduleId: %2, cmd: %3, source: %4, jsonParam: %5")
                     .arg(hex8(this), moduleId, cmd, source, param2),
                 NotifyTag);

    if (const W::WidgetType type = W::convertWidgetType(moduleId); type != W::invalidWidgetType)
        return d->notifyPage(type, message, sender);
    if (moduleId.compare(getDefaultDockContainerId(), Qt::CaseInsensitive) != 0)
        return false;

    if (cmd == "setDockPanelForceVisible") {
        const QJsonObject request = JsonHelper::convertStringToQJson(param2);
        setForceVisible(request.value("panelId").toVariant().toString(),
                        ZDrovPanel::ForceVisibleState(request.value("forceVisibleState").toVariant().toInt()));
        return true;
    }
    ZDrovPanel::eDockPanelType type = dockPanelTypeFromId(message.receiverId);
    d->tryForwardDockPanelMessage(type, message, param2);
    if ((isDockPanelEntryVisible(message.receiverId) || isSupportDockPanel(message.receiverId))
        && isAutoCreateDockPanel(message.receiverId) && !isDockPanelCreated(type, message.receiverId)) {
        setDockPanelVisible(message.receiverId, true, type, dockPanelPluginName(type), {}, message.bShowPanel);
    }
    if (d->isDockContainerEvent(cmd)) {
        d->processDockContainerEvent(cmd, param2, source);
        return true;
    }
    if (d->isDockPanelNotificationMessage(cmd) && d->dockContainer) {
        d->dockContainer->notifyDockPanel(message);
        return true;
    }
    return false;
}

bool ZDrovDockPanelUtility::notifyDockMessage(const QString &moduleId, const QString &cmd,
                                              const QMap<QString, QString> &args, const QString &source,
                                              QObject *sender)
{
    if (cmd.isEmpty() || args.isEmpty())
        return false;
    QVariantMap fields{{"fileId", args.value("fileId")},
                       {"fileName", args.value("fileName")},
                       {"widgetType", args.value("widgetType")}};
    if (args.contains("cooperationStatus"))
        fields.insert("cooperationStatus", args.value("cooperationStatus"));
    return notifyDockMessage(moduleId, cmd, JsonHelper::convertVariantToString(fields), source, sender);
}

QString ZDrovDockPanelUtility::getDefaultDockContainerId()
{
    return defaultDockContainerId();
}

bool ZDrovDockPanelUtilityPrivate::notifyPage(int widgetType, const ZDrovPanel::drovPanelMsg &message, QObject *sender)
{
    const QString text = QString::fromUtf8(
        QJsonDocument(QJsonObject{{"cmd", message.cmd}, {"source", message.source}, {"param", message.param}})
            .toJson(QJsonDocument::Compact));
    const QVariantMap info{{"id", message.receiverId}, {"widgetType", QString::number(widgetType)}};
    const ZDrovMainWindow *window =
        sender ? ZDrovApplication::findRelativeDrovMainWindow(sender) : relativeDrovMainWindow();

    ZDrovPage *page = nullptr;
    if (ZDrovSubPage *subPage = getDrovSubPage(info, window)) {
        if (ZDrovPage::isDocumentPage(W::WidgetType(widgetType))) {
            auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
            return document && document->notifyDrovDockMessage(text);
        }
        page = subPage->page();
    } else if (const ZDrovCentralArea *area = window ? window->centralArea() : nullptr) {
        page = area->pageByType(W::WidgetType(widgetType));
    }
    if (!page)
        return false;
    page->notify(text);
    return true;
}

bool ZDrovDockPanelUtilityPrivate::tryForwardDockPanelMessage(ZDrovPanel::eDockPanelType &type,
                                                              ZDrovPanel::drovPanelMsg &message, QString &param) const
{
    if (type != ZDrovPanel::OmbrelPanel && type != ZDrovPanel::CoworkPanel)
        return false;
    const QString ombrel = ombrelDockPanelId();
    const QString cowork = coworkDockPanelId();
    const bool coworkAvailable = canForwardToPanel(cowork);
    const bool ombrelInContainer = dockContainer && dockContainer->hasDockPanel(ZDrovPanel::OmbrelPanel, ombrel);
    const bool ombrelPresent =
        panelEntryVisible.value(ombrel) || supportedDockPanels.value(ombrel) || ombrelInContainer;

    QString target;
    if (type == ZDrovPanel::OmbrelPanel && !ombrelInContainer) {
        if (!coworkAvailable)
            return false;
        target = cowork;
    } else if (type == ZDrovPanel::CoworkPanel) {
        if (coworkAvailable || !ombrelPresent)
            return false;
        target = ombrel;
    } else {
        // The assistant's own panel is there: it takes the message itself, whether or not the other could.
        return false;
    }

    writeLogInfo(QString("DockPanel compatibility forwarding: %1 -> %2").arg(message.receiverId, target),
                 "ZDrovDockPanelUtility::tryForwardDockPanelMessage");
    const auto [oldFlag, newFlag] = type == ZDrovPanel::OmbrelPanel
                                        ? std::pair("force_open_ombrel", "force_open_cowork")
                                        : std::pair("force_open_cowork", "force_open_ombrel");
    message.receiverId = target;
    QJsonObject object = JsonHelper::convertStringToQJson(param);
    object.insert("receiverId", target);
    QJsonObject data = object.value("data").toObject();
    if (data.contains(oldFlag)) {
        data.insert(newFlag, data.value(oldFlag).toBool(false));
        data.remove(oldFlag);
    }
    object.insert("data", data);
    param = JsonHelper::convertQJsonToString(object);
    message.param = param;
    type = dockPanelTypeFromId(target);
    return true;
}

bool ZDrovDockPanelUtilityPrivate::isDockPanelNotificationMessage(const QString &cmd) const
{
    return cmd.compare("dockPanelNotification", Qt::CaseInsensitive) == 0;
}

void ZDrovDockPanelUtilityPrivate::notifyDocShareLinkReady(const QVariantMap &info)
{
    const QString id = info.value("id").toString();
    const QString fileName = info.value("fileName").toString();
    const QString filePath = info.value("filePath").toString();
    const int type = info.value("widgetType", -1).toInt();
    const auto log = [&](const char *format) {
        writeLogInfo(QString(format).arg(id, fileName, QString::number(type), filePath), ShareTag);
    };
    if (type == -1) {
        writeLogInfo(QString("strId: %1, fileName: %2 widgetType is invalid, return").arg(id, fileName), ShareTag);
        return;
    }
    const auto record = m_fileInfoMap.constFind(id);
    if (record == m_fileInfoMap.constEnd()) {
        log("strId: %1, fileName: %2 widgetType: %3, filePath: %4 fileId not Included, return");
        return;
    }
    if (record->value("cooperationStatus").toString().compare("open", Qt::CaseInsensitive) == 0) {
        log("strId: %1, fileName: %2 widgetType: %3, filePath: %4 is Cooperation Status, return");
        return;
    }
    ZDrovSubPage *subPage = getDrovSubPage(info, nullptr);
    if (!subPage) {
        log("strId: %1, fileName: %2 widgetType: %3, filePath: %4 ZDrovArdoSubPage is nullptr, return");
        return;
    }
    if (auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage)) {
        document->docShareLink(defaultDockContainerId());
        return;
    }
    const QObjectList children = subPage->children();
    if (!children.isEmpty()) {
        dozovov::callByName(children.first(), "triggerDocService", Q_ARG(int, ZDrovTabMenu::ShareFile),
                            Q_ARG(QVariantMap, QVariantMap()), Q_ARG(ZDrovTab *, subPage->getTab()));
    }
}

void ZDrovDockPanelUtility::pageReady(int browserId)
{
    if (!d->dockContainer)
        return;
    const QString panelId = d->dockContainer->panelIdFromBrowserId(browserId);
    d->dockContainer->setDockPanelReady(panelId);
    d->restorePanelSizeState(panelId);
    d->dockContainer->setCurrentDockPanel(panelId);
}

QString ZDrovDockPanelUtility::retrievePanelIdFromBrowserId(int browserId) const
{
    return browserId == -1 || !d->dockContainer ? QString() : d->dockContainer->panelIdFromBrowserId(browserId);
}

QStringList ZDrovDockPanelUtilityPrivate::retrieveDrovDockPanelIdList() const
{
    return {dockPanelIdFromType(ZDrovPanel::WebIMPanel)};
}

void ZDrovDockPanelUtility::processDockWebPanelMouseEvent(QWidget *widget, QEvent::Type type, const QPoint &position)
{
    for (int depth = 0; widget && depth < MaxMouseWalkDepth; ++depth, widget = widget->parentWidget()) {
        if (widget == d->dockContainer) {
            d->dockContainer->forwardTitleBarMouseEvent(type, position);
            return;
        }
    }
}
