#pragma once

#include "dozovov/web/zxwebviewtypes.h"
#include "zdrovexport.h"

#include <QIcon>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QUrl>
#include <QWidget>

#include <functional>

class QMovie;
class QNetworkCookie;
class ZDrovPage;
class ZxWebViewContainer;

namespace ZDrovBrowserType {
/// The kind of browser that a page asks the module for. Kinds 2 and 3 are bound to an app id.
enum BrowserType : int { Plain = 0, Popup = 1, App = 2, AppPopup = 3 };
} // namespace ZDrovBrowserType

/// A web view with its behaviour, which the browser module implements; the shell knows it only through this class
/// and the module's factory. A widget is in the factory's instance list for as long as it lives.
class ZDROV_EXPORT ZDrovBrowserWidgetBase : public QWidget
{
    Q_OBJECT

public:
    using SpecialKeyHandler = std::function<bool(int key, int modifiers, int type)>;
    using CookieCallback = std::function<void(bool)>;

    explicit ZDrovBrowserWidgetBase(QWidget *parent = nullptr);
    ~ZDrovBrowserWidgetBase() override;

    /// Starts the web content; the last wiring step.
    virtual void finishSetup(bool start) = 0;
    /// The address shown now; may be empty.
    virtual QString currentUrl() const = 0;
    virtual void reload() = 0;
    /// Only the first is used; may be empty.
    virtual QList<QIcon> favicons() const = 0;
    /// Shown while the loading animation runs; may be null.
    virtual QIcon loadingIcon() const = 0;
    /// The address that a new browser tab opens.
    virtual QString newPageUrl() const = 0;
    virtual bool isFastLinkEnabled() const = 0;
    /// Carries the page script's signals sig_reload() and sig_beforeLoginStatusCallback(); may be null.
    virtual QObject *scriptObject() const = 0;
    /// Opens the address in a new browser page.
    Q_INVOKABLE virtual ZDrovPage *addPage(const QUrl &url) = 0;
    /// Null before the view exists.
    virtual ZxWebViewContainer *webViewContainer() const = 0;
    /// The first wiring step.
    virtual void beginSetup(bool start) = 0;
    /// Flags the shell uses: 32, 1024 (automatic reliable cookies), 8192, 16384.
    virtual void setBrowserFlag(int flag, bool on) = 0;
    virtual bool queryClose() = 0;
    virtual void acceptClose() = 0;
    virtual bool isReusable() const = 0;
    virtual void handleWindowDestroying() = 0;
    virtual void subPageActivated() = 0;
    virtual int browserType() const = 0;
    virtual void setCookie(const QString &url, const QNetworkCookie &cookie, const CookieCallback &callback) = 0;
    virtual QString appId() const = 0;
    virtual void activatePepflashPlayer() = 0;
    virtual void setPageMode(bool pageMode) = 0;
    virtual void onMenuItemTriggered(const QString &action) = 0;
    virtual void notifyTabPanelEvent(const QString &event) = 0;

    bool setStartupUrl(const QString &url);
    bool setEnableStartupUrl(bool enable);
    bool setBusinessName(const QString &name);
    void registerSpecialKeyEvent(const SpecialKeyHandler &handler);

    // Each goes to the web view, and does nothing before it exists.
    void addLocalFaviconCache(const QList<QPair<QString, QString>> &urlFiles);
    void removeLocalFaviconCache(const QList<QPair<QString, QString>> &urlFiles);
    void clearLocalFaviconCache();
    void addLocalResourceCache(const QList<QPair<QString, ZxResourceProvider>> &urlProviders);
    void removeLocalResourceCache(const QList<QPair<QString, QString>> &urlFiles);
    void setLocalResourceCache(const QList<QPair<QString, QString>> &urlFiles, int providerType);

protected:
    const SpecialKeyHandler &specialKeyHandler() const { return m_specialKeyHandler; }

signals:
    void titleChanged(const QString &title);
    void faviconChange(const QList<QIcon> &icons);
    /// The receiver may put the handler object of the view into the second argument; connect it directly.
    void creatingApi(ZxWebViewContainer *view, QObject **api);
    void creatingWebView(ZxWebViewContainer **view);
    void browserCreated();
    void loadStart(ZxWebViewFrame *frame);
    void loadStarted();
    void loadFinished(bool ok);
    void webviewCreated(ZxWebViewContainer *view);
    void beforePopup(const ZxWebViewClickedContext &context);
    void cefKeyEvent(Qt::KeyboardModifiers modifiers, int key, bool pressed, bool &handled);
    void beforeBrowser();
    void updateCurPageIndex(int index, int count);
    void beforeCreateBrowser(QWidget *parent);
    void beforeNewPage(ZDrovPage *page, bool &accept, bool &activate);
    void handleMouseEvent(uint message, uint buttons, uint x, uint y);
    void webFileReady(const QMap<QString, QString> &info);
    void menuItemDataReady(const QJsonObject &data);

private:
    SpecialKeyHandler m_specialKeyHandler;
};
