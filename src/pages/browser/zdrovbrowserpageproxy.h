#pragma once

#include "zdrovexport.h"

#include <QPointer>

/// Calls a web page's operations by name, since its class is known only to the browser module. Without a page, or
/// for a page that lacks the operation, a call does nothing.
class ZDROV_EXPORT ZDrovBrowserPageProxy
{
public:
    explicit ZDrovBrowserPageProxy(QObject *page)
        : m_page(page)
    {
    }

    void navigateTo(const QString &url);
    void setToolBarVisible(bool visible);
    void broadcastEventToCurrentWebview(const QString &name, const QString &data);
    QString getStartupUrl() const;
    QObject *generateJsApiHandler(const QString &name, QObject *first, QObject *second);

private:
    bool offers(const char *signature) const;

    QPointer<QObject> m_page;
};
