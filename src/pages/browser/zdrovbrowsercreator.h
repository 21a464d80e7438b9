#pragma once

#include "dozovov/web/zxwebviewtypes.h"
#include "zdrovbrowserwidgetbase.h"
#include "zdrovexport.h"

#include <QObject>

/// Receives the answer of an asynchronous browser creation. The module fills its fields and calls its two slots; a
/// creator that dies first tells the module, which then drops the answer.
class ZDROV_EXPORT ZDrovBrowserCreator : public QObject
{
    Q_OBJECT

public:
    ZDrovBrowserCreator();
    ~ZDrovBrowserCreator() override;

    bool isCreateSucceeded() const { return m_createSucceeded; }
    ZDrovBrowserType::BrowserType getCreateType() const { return m_createType; }
    QWidget *getCreateParent() const { return m_createParent; }
    QString getProcessToken() const { return m_processToken; }
    QString getAppId() const { return m_appId; }
    ZxWebViewCefJsApiFlag getJsapiFlag() const { return m_jsapiFlag; }

public slots:
    void onCreateSucceeded(ZDrovBrowserWidgetBase *widget);
    void onCreateCefSucceeded(ZDrovBrowserWidgetBase *widget);

signals:
    void createSucceeded(ZDrovBrowserWidgetBase *widget);
    void createCefSucceeded(ZDrovBrowserWidgetBase *widget);

private:
    // The module fills these through the invokable setters.
    Q_INVOKABLE void setCreateType(int type) { m_createType = ZDrovBrowserType::BrowserType(type); }
    Q_INVOKABLE void setCreateParent(QWidget *parent) { m_createParent = parent; }
    Q_INVOKABLE void setProcessToken(const QString &token) { m_processToken = token; }
    Q_INVOKABLE void setAppId(const QString &appId) { m_appId = appId; }
    Q_INVOKABLE void setJsapiFlag(int flag) { m_jsapiFlag = ZxWebViewCefJsApiFlag(flag); }

    bool m_createSucceeded = false;
    ZDrovBrowserType::BrowserType m_createType = ZDrovBrowserType::Plain;
    QWidget *m_createParent = nullptr;
    QString m_processToken;
    QString m_appId;
    ZxWebViewCefJsApiFlag m_jsapiFlag = ZxJsApiHandlerObject;
};
