#pragma once

#include "dozovov/web/zxwebviewtypes.h"
#include "zdrovbrowserwidgetbase.h"
#include "zdrovexport.h"

#include <QDateTime>
#include <QGenericArgument>
#include <QPixmap>
#include <QString>

class ZDrovBrowserCreator;
struct ZDrovBrowserCreateInfo;
class ZxWebViewContainer;

// The calls of the browser module, which is loaded on the first of them. Each goes by name to the module's factory
// object, so that the shell does not link the module.

/// Asks for a browser widget; the answer comes later, through the creator.
ZDROV_EXPORT void CreateDrovBrowserWidget(QWidget *parent, ZDrovBrowserCreator *creator,
                                          ZDrovBrowserType::BrowserType type, const QString &extra,
                                          const QString &appId, ZxWebViewCefJsApiFlag flag);
ZDROV_EXPORT void CreateDrovBrowserWidget(QWidget *parent, ZDrovBrowserCreator *creator, const QString &appId,
                                          ZxWebViewCefJsApiFlag flag);
/// False for a null argument.
ZDROV_EXPORT bool CreateDrovBrowserWidgetByWebView(QWidget *parent, ZxWebViewContainer *view,
                                                   ZDrovBrowserCreator *creator, ZDrovBrowserCreateInfo *info);
/// Writes a secure cookie that page scripts cannot read, with path "/", into the widget's profile, through the module,
/// since the shell does not link the network library that defines cookies. False when the module cannot.
ZDROV_EXPORT bool SetDrovBrowserCookie(ZDrovBrowserWidgetBase *browser, const QString &url, const QString &name,
                                       const QByteArray &value, const QString &domain, const QDateTime &expiry);
ZDROV_EXPORT QPixmap GetDrovBrowserFavicon(const QString &host);
/// Whether the address is left to the desktop's browser, as every address is without the browser module.
ZDROV_EXPORT bool IsUseSystemBrowser(bool fromDocArea, const QString &url);
ZDROV_EXPORT bool IsPepflashPlayerInstalled(bool update);
/// A service of the module without a function of its own; false without the module.
ZDROV_EXPORT bool drovBrowserModuleCallProxy(const QString &method, const QGenericArgument &in, QGenericArgument &out);
