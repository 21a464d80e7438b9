#pragma once

#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "support/pageview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace test {

// A view whose page lies at an origin and may use every part of the shell's interface.
class DockPageView : public PageView
{
public:
    explicit DockPageView(const QString &origin, QWidget *parent = nullptr)
        : PageView(parent)
    {
        load(QUrl(origin + "/panel.html"));
        setJsApiFlag(ZxJsApiAll);
    }

    // The answer {code, status, message, value, error} to a call of "WebDockPanelBase".
    QJsonObject call(const QString &method, const QJsonArray &args, const QString &origin = Trusted)
    {
        delivered.clear();
        const QJsonObject call{{"id", "1"},    {"object", "WebDockPanelBase"}, {"method", method},
                               {"args", args}, {"props", QJsonObject()},       {"origin", origin}};
        receiveFromPage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
        for (int i = 0; i < delivered.size(); ++i) {
            if (delivered[i].contains("id"))
                return delivered.takeAt(i).value("result").toObject();
        }
        return {};
    }

    // The result of a call to the handler object, routed by its name ("common.dockPanel.isDockPanelVisible").
    QJsonObject handlerCall(const QString &method, const QJsonObject &args = {}, const QString &origin = Trusted)
    {
        return answerTo({{"method", method}, {"args", args}}, origin);
    }
};

/// A dock event as a window's utility gives it to the handlers that registered for it.
inline void sendDockEvent(ZDrovDockPanelUtility *utility, ZDrovPanel::DockEvent event,
                          const ZDrovPanel::BaseEventData &data)
{
    for (IDrovDockPanelEventHandler *handler : utility->eventHandlers(event))
        handler->handleEvent(event, &data);
}

/// A function handle of the page.
inline QJsonObject pageFunction(int handle)
{
    return {{"$drovFn", handle}};
}

} // namespace test
