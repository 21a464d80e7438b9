#pragma once

#include <QPointer>

/// Calls a web page's operations by name, since its class is known only to the browser module.
class ZDrovBrowserPageProxy
{
public:
    explicit ZDrovBrowserPageProxy(QObject *page)
        : m_page(page)
    {
    }

    void setToolBarVisible(bool visible);
    void navigateTo(const QString &url);

private:
    QPointer<QObject> m_page;
};
