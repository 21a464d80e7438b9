#pragma once

#include <QDateTime>
#include <QGenericArgument>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>

class QWidget;
class ZDrovBrowserCreator;
class ZDrovBrowserWidgetBase;
struct ZDrovBrowserCreateInfo;
class ZxWebViewContainer;

/// The module's factory object, which the shell calls by method name.
class ZDrovBrowserModuleFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Answers from the event loop, through the creator, unless the creator goes first.
    Q_INVOKABLE void createDrovBrowserWidgetAsync(QWidget *parent, ZDrovBrowserCreator *creator, int type,
                                                  const QString &extra, const QString &appId, int flag);
    Q_INVOKABLE bool CreateDrovBrowserWidgetByWebView(QWidget *parent, ZxWebViewContainer *view,
                                                      ZDrovBrowserCreator *creator, ZDrovBrowserCreateInfo *info);
    Q_INVOKABLE void removeCreator(ZDrovBrowserCreator *creator);
    /// A secure cookie that page scripts cannot read, with path "/", in the widget's profile. The engine's store
    /// reports no completion, so it counts as set once queued.
    Q_INVOKABLE bool setBrowserCookie(ZDrovBrowserWidgetBase *browser, const QString &url, const QString &name,
                                      const QByteArray &value, const QString &domain, const QDateTime &expiry);
    /// The engine keeps no favicons by host, so the pixmap stays empty.
    Q_INVOKABLE void getFaviconFromHost(const QString &host, QPixmap &icon);
    /// Web addresses stay in the suite; any other is left to the desktop.
    Q_INVOKABLE bool isUseSystemBrowser(bool fromDocArea, const QString &url);
    Q_INVOKABLE bool drovBrowserModuleCallProxy(const QString &method, const QGenericArgument &in,
                                                QGenericArgument &out);

private:
    void answer(QPointer<ZDrovBrowserCreator> creator, QPointer<QWidget> parent, int type, const QString &appId,
                int flag, QPointer<ZxWebViewContainer> view);

    QSet<ZDrovBrowserCreator *> m_pending;
};
