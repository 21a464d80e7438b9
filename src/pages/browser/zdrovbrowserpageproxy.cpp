/*
 * Forwards calls to a page object through Qt's meta-object system, checking first that the page
 * has a method with the exact signature. The page is held by a guarded pointer, so calls made
 * after its destruction fall through to the default result.
 */
#include "zdrovbrowserpageproxy.h"

#include <QMetaObject>

// The signature must be in Qt's normalized form, "navigateTo(QString)" rather than
// "navigateTo(const QString &)", or the lookup fails and the call is silently dropped.
bool ZDrovBrowserPageProxy::offers(const char *signature) const
{
    return m_page && m_page->metaObject()->indexOfMethod(signature) >= 0;
}

void ZDrovBrowserPageProxy::navigateTo(const QString &url)
{
    if (offers("navigateTo(QString)"))
        QMetaObject::invokeMethod(m_page, "navigateTo", Qt::DirectConnection, Q_ARG(const QString &, url));
}

void ZDrovBrowserPageProxy::setToolBarVisible(bool visible)
{
    // The page spells the name with a small b, unlike this class; both strings must keep that
    // spelling.
    if (offers("setToolbarVisible(bool)"))
        QMetaObject::invokeMethod(m_page, "setToolbarVisible", Qt::DirectConnection, Q_ARG(bool, visible));
}

void ZDrovBrowserPageProxy::broadcastEventToCurrentWebview(const QString &name, const QString &data)
{
    if (offers("broadcastEventToCurrentWebview(QString,QString)"))
        QMetaObject::invokeMethod(m_page, "broadcastEventToCurrentWebview", Qt::DirectConnection,
                                  Q_ARG(const QString &, name), Q_ARG(const QString &, data));
}

// Empty if the page is gone or lacks the method. A return value needs a direct call, so the page
// must live in the calling thread.
QString ZDrovBrowserPageProxy::getStartupUrl() const
{
    QString url;
    if (offers("startupUrl()"))
        QMetaObject::invokeMethod(m_page, "startupUrl", Qt::AutoConnection, Q_RETURN_ARG(QString, url));
    return url;
}

QObject *ZDrovBrowserPageProxy::generateJsApiHandler(const QString &name, QObject *first, QObject *second)
{
    QObject *handler = nullptr;
    if (offers("generateJsApiHandler(QString,QObject*,QObject*)"))
        QMetaObject::invokeMethod(m_page, "generateJsApiHandler", Qt::DirectConnection,
                                  Q_RETURN_ARG(QObject *, handler), Q_ARG(QString, name), Q_ARG(QObject *, first),
                                  Q_ARG(QObject *, second));
    return handler;
}
