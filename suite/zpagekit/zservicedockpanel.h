#pragma once

#include "dockpanel/panels/zdrovwebdockpanel.h"

/// A dock panel that shows the cloud service's page for its panel id. The page says when it is ready, and hears the
/// panel's dock messages as the event "event.dockpanel.message" of its dock-panel script object; what comes before
/// then, such as the task of a deep link that opened the panel, waits for it.
class ZServiceDockPanel : public ZDrovWebDockPanel
{
    Q_OBJECT

public:
    static constexpr char MessageEvent[] = "event.dockpanel.message";

    ZServiceDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id, const QVariantMap &params);

    void notify(const ZDrovPanel::drovPanelMsg &message) override;

protected:
    /// The service address under the panel's id; empty without the cloud service, which shows the error page.
    QString getDockWebPanelUrl() const override;
    bool isWebUsePageReady() const override;

private:
    /// A page that cannot say it is ready listens once it has loaded.
    bool isPageListening() const;
    void onPageStateChanged();
    /// A service that has come back at another origin has the page of the panel there, which loads again from it.
    void followService();
    void deliver(const ZDrovPanel::drovPanelMsg &message);

    QList<ZDrovPanel::drovPanelMsg> m_waiting;
};
