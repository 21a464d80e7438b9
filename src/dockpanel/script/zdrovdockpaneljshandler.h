#pragma once

#include "dockpanel/utility/idrovdockpaneleventhandler.h"
#include "dozovov/script/zxwebviewjsapihandler.h"
#include "zdrovexport.h"

#include <QPointer>

class ZDrovDockPanelUtility;

/// The dock methods that pages call through the handler object, under "common.dockPanel.". It serves the dock of the
/// main window that holds the page, follows the page into another window, and tells the page when the dock container
/// shows or hides.
class ZDROV_EXPORT ZDrovDockPanelJsHandler : public ZxWebViewJSApiHandler, public IDrovDockPanelEventHandler
{
    Q_OBJECT

public:
    explicit ZDrovDockPanelJsHandler(QObject *parent = nullptr, ZxWebViewAsynJSObject *jsObject = nullptr);
    ~ZDrovDockPanelJsHandler() override;

    void handleEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data) override;

protected slots:
    virtual void onRelativeDockUtilChanged(ZDrovDockPanelUtility *newUtil, QVariantMap params);

protected:
    virtual void beforeUpdateUtility(ZDrovDockPanelUtility *oldUtil, ZDrovDockPanelUtility *newUtil,
                                     const QVariantMap &params);
    virtual void afterUpdateUtility(ZDrovDockPanelUtility *oldUtil, ZDrovDockPanelUtility *newUtil,
                                    const QVariantMap &params);
    virtual void handleNotifyDockMessageResult(ZxWebViewJSContext &ctx, bool success, const QString &msg);
    /// Fires an event with its JSON text at the page; false without a script object or its events.
    virtual bool handleBroadcast(const QString &event, const QString &msg);

    void handleDockContainerVisibilityChanged(const ZDrovPanel::CustomDockContainerVisibleEvent *data);

    QPointer<ZDrovDockPanelUtility> dockUtil;

private slots:
    void notifyDockContainerMsg(ZxWebViewJSContext &ctx);
    void setDockPanelVisible(ZxWebViewJSContext &ctx);
    void isDockPanelVisible(ZxWebViewJSContext &ctx);
    void isDockContainerVisible(ZxWebViewJSContext &ctx);
    void isDockPanelEntryVisible(ZxWebViewJSContext &ctx);
};
