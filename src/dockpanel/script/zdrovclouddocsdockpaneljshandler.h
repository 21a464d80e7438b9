#pragma once

#include "zdrovdockpaneljshandler.h"

#include <QMap>

/// The dock methods of a page that shows one cloud document inside a page of the shell: besides those of every page,
/// it tells the dock panels of the document and passes on the panels' notifications that aim at it.
class ZDROV_EXPORT ZDrovCloudDocsDockPanelJsHandler : public ZDrovDockPanelJsHandler
{
    Q_OBJECT

public:
    explicit ZDrovCloudDocsDockPanelJsHandler(QObject *parent = nullptr, ZxWebViewAsynJSObject *jsObject = nullptr);
    ~ZDrovCloudDocsDockPanelJsHandler() override;

    /// The document's properties, whenever they are known or change.
    void updateWebFileInfo(const QMap<QString, QString> &info);
    void notifyPageLoadFinished(bool ok);

    void handleEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data) override;
    /// The text by which the panels name this handler.
    QString nativeId() const;

protected:
    void beforeUpdateUtility(ZDrovDockPanelUtility *oldUtil, ZDrovDockPanelUtility *newUtil,
                             const QVariantMap &params) override;
    void afterUpdateUtility(ZDrovDockPanelUtility *oldUtil, ZDrovDockPanelUtility *newUtil,
                            const QVariantMap &params) override;
    void handleNotifyDockMessageResult(ZxWebViewJSContext &ctx, bool success, const QString &msg) override;
    bool handleBroadcast(const QString &event, const QString &msg) override;

private:
    QString getPageProperty(const QString &key) const;
    bool isDocumentSupported() const;
    void notifyPageInfoUpdated();
    void registerNotificationEventHandler();
    void unRegisterNotificationEventHandler();
    void handleDockMsgNotification(const ZDrovPanel::CustomWebMsgEvent *data);
    void handleDockOmbrelNotification(const ZDrovPanel::CustomWebMsgEvent *data);
    void handleDockCoworkNotification(const ZDrovPanel::CustomWebMsgEvent *data);
    void handlePanelNotification(const ZDrovPanel::CustomWebMsgEvent *data, const char *event, const char *tag);

    QString m_strFileId;
    QMap<QString, QString> pageProperties;
    int widgetType = -1;
};
