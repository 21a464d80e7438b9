#include "zdrovmainwindowtandrimsgprocessor.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"

#include <QEvent>
#include <QWindow>

namespace {

enum CoopNotifyType { WindowRemoved = 1, ActiveStateChanged = 2 };

ZDrovCloudSvrProxy *cloudProxy()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

} // namespace

QString tandriActionCommand(const QMap<QString, QString> &action)
{
    const QString type = action.value("type");
    QString command;
    if (type == QLatin1String("NotifyCommand"))
        command = QString("%1&%2").arg("notifyCommand", action.value("command"));
    else if (type == QLatin1String("CoopNewMsgClicked"))
        command = QString("%1&%2&%3").arg("navigateToCooperation", action.value("chat_id"), action.value("message_id"));
    else
        return {};
    const QString source = action.value("triggerSource");
    if (!source.isEmpty())
        command += QString("&%1").arg(source);
    return command;
}

ZDrovMainWindowTandriMsgProcessor::ZDrovMainWindowTandriMsgProcessor(QObject *parent)
    : QObject(parent)
{
    if (drovApp) {
        connect(drovApp, &ZDrovApplication::mainWindowAboutRemove, this,
                &ZDrovMainWindowTandriMsgProcessor::onMainWindowAboutRemove);
        if (ZLumoEventObject *events = cloudProxy() ? cloudProxy()->lumoEventObject() : nullptr)
            connect(events, &ZLumoEventObject::signal_notifyActionsMapDefault, this,
                    &ZDrovMainWindowTandriMsgProcessor::onNotifyActionsMapDefault);
    }
    if (auto *window = qobject_cast<ZDrovMainWindow *>(parent))
        window->installEventFilter(this);
}

bool ZDrovMainWindowTandriMsgProcessor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        _activeStateChanged();
    return QObject::eventFilter(watched, event);
}

void ZDrovMainWindowTandriMsgProcessor::_ensureWinId()
{
    if (m_winId)
        return;
    const auto *window = qobject_cast<ZDrovMainWindow *>(parent());
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    if (handle && handle->winId())
        m_winId = handle->winId();
}

void ZDrovMainWindowTandriMsgProcessor::sendCoopStatus(int notifyType, bool active)
{
    ardo::lumo::CoopStatusChangedArg record;
    record.notifyType = notifyType;
    record.bStatus = active;
    record.wid = static_cast<qint32>(m_winId);
    cloudProxy()->asynCallEx("coopStatusChanged", QVariant::fromValue(record), nullptr, QString());
}

void ZDrovMainWindowTandriMsgProcessor::_activeStateChanged()
{
    ZPerfScope perf("ZDrovMainWindowTandriMsgProcessor::_activeStateChanged");
    _ensureWinId();
    const auto *window = qobject_cast<ZDrovMainWindow *>(parent());
    if (window && m_winId && cloudProxy())
        sendCoopStatus(ActiveStateChanged, window->isActiveWindow());
}

void ZDrovMainWindowTandriMsgProcessor::onMainWindowAboutRemove(ZDrovMainWindow *window)
{
    ZPerfScope perf("ZDrovMainWindowTandriMsgProcessor::onMainWindowAboutRemove");
    if (!window || window != parent())
        return;
    _ensureWinId();
    if (m_winId && cloudProxy())
        sendCoopStatus(WindowRemoved, false);
}

void ZDrovMainWindowTandriMsgProcessor::onNotifyActionsMapDefault(const QMap<QString, QString> &action)
{
    bool ok = false;
    const quint64 wid = action.value("wid").toULongLong(&ok);
    auto *window = qobject_cast<ZDrovMainWindow *>(parent());
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!ok || !handle || !handle->winId() || handle->winId() != wid)
        return;
    const QString command = tandriActionCommand(action);
    ZDrovCentralArea *area = window->centralArea();
    if (command.isEmpty() || !area)
        return;
    if (ZDrovPage *startPage = area->pageByType(ZDrovPluginWidget::pageStartPage))
        startPage->notify(command);
    else
        area->addPage(ZDrovPluginWidget::pageStartPage, command, {});
}
