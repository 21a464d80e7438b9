/*
 * Keeps each browser widget in the factory's instance list from construction to destruction, and
 * supplies the setters that its implementations share. Start-up values become Qt properties, while
 * cache calls go to the web view fetched anew each time; a call made before the view exists is
 * dropped, not kept for later.
 */
#include "zdrovbrowserwidgetbase.h"

#include "dozovov/web/zxwebviewcontainer.h"
#include "zdrovbrowserfactory.h"

ZDrovBrowserWidgetBase::ZDrovBrowserWidgetBase(QWidget *parent)
    : QWidget(parent)
{
    // An accepted close deletes the widget, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    ZDrovBrowserFactory::addInstance(this);
}

ZDrovBrowserWidgetBase::~ZDrovBrowserWidgetBase()
{
    // The derived part is already destroyed here, so the implementation's virtual methods can no
    // longer be reached through this pointer.
    ZDrovBrowserFactory::removeInstance(this);
}

bool ZDrovBrowserWidgetBase::setStartupUrl(const QString &url)
{
    // QObject::setProperty returns false when the class declares no such property, although the
    // value is then still stored as a dynamic one.
    return setProperty("startupUrl", url);
}

bool ZDrovBrowserWidgetBase::setEnableStartupUrl(bool enable)
{
    return setProperty("enableStartupUrl", enable);
}

bool ZDrovBrowserWidgetBase::setBusinessName(const QString &name)
{
    return setProperty("businessname", name);
}

void ZDrovBrowserWidgetBase::registerSpecialKeyEvent(const SpecialKeyHandler &handler)
{
    m_specialKeyHandler = handler;
}

void ZDrovBrowserWidgetBase::addLocalFaviconCache(const QList<QPair<QString, QString>> &urlFiles)
{
    if (ZxWebViewContainer *view = webViewContainer())
        view->addLocalFaviconCache(urlFiles);
}

void ZDrovBrowserWidgetBase::removeLocalFaviconCache(const QList<QPair<QString, QString>> &urlFiles)
{
    if (ZxWebViewContainer *view = webViewContainer())
        view->removeLocalFaviconCache(urlFiles);
}

void ZDrovBrowserWidgetBase::clearLocalFaviconCache()
{
    if (ZxWebViewContainer *view = webViewContainer())
        view->clearLocalFaviconCache();
}

void ZDrovBrowserWidgetBase::addLocalResourceCache(const QList<QPair<QString, ZxResourceProvider>> &urlProviders)
{
    if (ZxWebViewContainer *view = webViewContainer())
        view->addLocalResourceCache(urlProviders);
}

void ZDrovBrowserWidgetBase::removeLocalResourceCache(const QList<QPair<QString, QString>> &urlFiles)
{
    if (ZxWebViewContainer *view = webViewContainer())
        view->removeLocalResourceCache(urlFiles);
}

void ZDrovBrowserWidgetBase::setLocalResourceCache(const QList<QPair<QString, QString>> &urlFiles, int providerType)
{
    if (ZxWebViewContainer *view = webViewContainer())
        view->addLocalResourceCache(urlFiles, providerType);
}
