#include "browsermodule.h"

#include "app/zdrovapplication.h"
#include "dockpanel/script/zdrovjsapiclient.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/web/zxwebviewcontainer.h"
#include "pages/plugin/zdrovpluginwidget.h"
#include "zdrovbrowsercreateinfo.h"
#include "zdrovbrowsercreator.h"
#include "zdrovbrowserfactory.h"

#include <QMetaObject>

namespace {

constexpr char ModuleTag[] = "zdrovbrowser";

// The module registers its factory as it loads; the page type of the plain browser loads it.
QObject *ensureFactory()
{
    // The pages of the first views may ask for the root script objects at once.
    if (ZCoreJsApiClient *client = drovApp ? drovApp->GetJsApiClient() : nullptr)
        client->InitZalJsCore();
    if (!ZDrovBrowserFactory::factory())
        ZDrovPluginWidget::loadLibrary(ZDrovPluginWidget::pageBrowser);
    return ZDrovBrowserFactory::factory();
}

void logModuleCall(const QString &text)
{
    ZxLoggerLite::writeInfo(ModuleTag, text);
}

} // namespace

void CreateDrovBrowserWidget(QWidget *parent, ZDrovBrowserCreator *creator, ZDrovBrowserType::BrowserType type,
                             const QString &extra, const QString &appId, ZxWebViewCefJsApiFlag flag)
{
    QObject *factory = ensureFactory();
    if (!factory)
        return;
    QMetaObject::invokeMethod(factory, "createDrovBrowserWidgetAsync", Qt::DirectConnection, Q_ARG(QWidget *, parent),
                              Q_ARG(ZDrovBrowserCreator *, creator), Q_ARG(int, type), Q_ARG(const QString &, extra),
                              Q_ARG(const QString &, appId), Q_ARG(int, flag));
}

void CreateDrovBrowserWidget(QWidget *parent, ZDrovBrowserCreator *creator, const QString &appId,
                             ZxWebViewCefJsApiFlag flag)
{
    CreateDrovBrowserWidget(parent, creator, ZDrovBrowserType::Plain, QString(), appId, flag);
}

bool CreateDrovBrowserWidgetByWebView(QWidget *parent, ZxWebViewContainer *view, ZDrovBrowserCreator *creator,
                                      ZDrovBrowserCreateInfo *info)
{
    if (!parent || !view || !creator || !info)
        return false;
    QObject *factory = ensureFactory();
    if (!factory)
        return false;
    return QMetaObject::invokeMethod(factory, "CreateDrovBrowserWidgetByWebView", Qt::DirectConnection,
                                     Q_ARG(QWidget *, parent), Q_ARG(ZxWebViewContainer *, view),
                                     Q_ARG(ZDrovBrowserCreator *, creator), Q_ARG(ZDrovBrowserCreateInfo *, info));
}

bool SetDrovBrowserCookie(ZDrovBrowserWidgetBase *browser, const QString &url, const QString &name,
                          const QByteArray &value, const QString &domain, const QDateTime &expiry)
{
    constexpr char Method[] = "setBrowserCookie(ZDrovBrowserWidgetBase*,QString,QString,QByteArray,QString,QDateTime)";
    QObject *factory = browser ? ensureFactory() : nullptr;
    if (!factory)
        return false;
    if (factory->metaObject()->indexOfMethod(Method) < 0) {
        logModuleCall(QString("error, SetDrovBrowserCookie, the module sets no cookies, name=%1").arg(name));
        return false;
    }
    bool done = false;
    QMetaObject::invokeMethod(factory, "setBrowserCookie", Qt::DirectConnection, Q_RETURN_ARG(bool, done),
                              Q_ARG(ZDrovBrowserWidgetBase *, browser), Q_ARG(QString, url), Q_ARG(QString, name),
                              Q_ARG(QByteArray, value), Q_ARG(QString, domain), Q_ARG(QDateTime, expiry));
    return done;
}

QPixmap GetDrovBrowserFavicon(const QString &host)
{
    QPixmap icon;
    if (QObject *factory = ensureFactory())
        QMetaObject::invokeMethod(factory, "getFaviconFromHost", Qt::DirectConnection, Q_ARG(const QString &, host),
                                  Q_ARG(QPixmap &, icon));
    return icon;
}

bool IsUseSystemBrowser(bool fromDocArea, const QString &url)
{
    QObject *factory = ensureFactory();
    if (!factory)
        return true;
    bool useSystem = false;
    QMetaObject::invokeMethod(factory, "isUseSystemBrowser", Qt::DirectConnection, Q_RETURN_ARG(bool, useSystem),
                              Q_ARG(bool, fromDocArea), Q_ARG(const QString &, url));
    return useSystem;
}

bool IsPepflashPlayerInstalled(bool update)
{
    return ZxWebViewContainer::isPepflashPlayerInstalled(update);
}

bool drovBrowserModuleCallProxy(const QString &method, const QGenericArgument &in, QGenericArgument &out)
{
    constexpr char Function[] = "drovBrowserModuleCallProxy";
    logModuleCall(QString("%1, method=%2, enter").arg(Function, method));
    QObject *factory = ensureFactory();
    if (!factory) {
        logModuleCall(QString("error, %1, method=%2, factory is null").arg(Function, method));
        return false;
    }
    bool result = false;
    QMetaObject::invokeMethod(factory, "drovBrowserModuleCallProxy", Qt::DirectConnection, Q_RETURN_ARG(bool, result),
                              Q_ARG(const QString &, method), Q_ARG(const QGenericArgument &, in),
                              Q_ARG(QGenericArgument &, out));
    logModuleCall(QString("%1, method=%2, result=%3").arg(Function, method).arg(int(result)));
    return result;
}
