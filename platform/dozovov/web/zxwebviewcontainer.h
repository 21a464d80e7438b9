#pragma once

#include "zxwebviewtypes.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>

class ZJsApiWebWidget;
class ZxWebViewAsynJSObject;

/// A web view. The web module implements it; everything above it talks to pages through this class and its bridge.
///
/// Each page has one bridge object, which carries call texts from the page (`receiveFromPage`) and messages to it
/// (`sendToPage`). Both directions check that the view's main frame is at a trusted origin, and every message to the
/// page names the origin that passed, so that a page that replaced it meanwhile drops it.
class ZxWebViewContainer : public QWidget
{
    Q_OBJECT

public:
    /// The largest call or message that passes the bridge.
    static constexpr int MaxMessageBytes = 16 * 1024 * 1024;

    explicit ZxWebViewContainer(QWidget *parent = nullptr);
    ~ZxWebViewContainer() override;

    /// The address of the main frame now; empty before the first load.
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    /// Runs a script of the shell's own in the page's main frame. Never pass it page text.
    virtual void executeJavaScript(const QString &script) = 0;
    virtual void addCustomScheme(const ZxWebViewScheme &scheme) = 0;
    /// Hides the page's scroll bars, as a window that sizes to its page wants.
    virtual void disableScrollBar(bool disable);
    /// Parts of the view that drag its window, in the view's coordinates.
    virtual void addDragArea(const QRect &area);
    virtual void clearDragArea();
    QList<QRect> dragAreas() const;

    /// Local caches: an address is answered from a file or a provider instead of the network.
    virtual void addLocalFaviconCache(const QList<QPair<QString, QString>> &urlFiles);
    virtual void removeLocalFaviconCache(const QList<QPair<QString, QString>> &urlFiles);
    virtual void clearLocalFaviconCache();
    virtual void addLocalResourceCache(const QList<QPair<QString, ZxResourceProvider>> &urlProviders);
    virtual void addLocalResourceCache(const QList<QPair<QString, QString>> &urlFiles, int providerType);
    virtual void removeLocalResourceCache(const QList<QPair<QString, QString>> &urlFiles);

    /// The number under which the script core knows the view, and the text that names it to pages.
    int browserId() const { return m_browserId; }
    QString viewId() const;

    /// The handler object that answers the page's `drov.call`; the view does not own it.
    void setJsObject(ZxWebViewAsynJSObject *object);
    ZxWebViewAsynJSObject *jsObject() const;
    /// Which script objects the page gets.
    void setJsApiFlag(ZxWebViewCefJsApiFlag flag);
    ZxWebViewCefJsApiFlag jsApiFlag() const { return m_jsApiFlag; }

    /// The host widget that the view serves, such as a plug-in's script web widget; null for most views.
    void setOwner(ZJsApiWebWidget *owner);
    ZJsApiWebWidget *owner() const;

    /// Whether the main frame is at a trusted origin now.
    bool isAtTrustedOrigin() const;
    /// A call text of the page's bridge object. Texts that are too long, or no JSON object, are dropped.
    void receiveFromPage(const QString &text);
    /// Sends a message to the page, stamped with the current origin; dropped unless that origin is trusted.
    bool sendToPage(QJsonObject message);
    /// Answers a refused call, at whatever origin the page is: the answer holds nothing but the refusal.
    void sendRefusal(QJsonObject answer);

    /// The engine has no flash player.
    static bool isPepflashPlayerInstalled(bool update);

signals:
    void urlChanged(const QUrl &url);
    void titleChanged(const QString &title);
    void loadStarted();
    void loadFinished(bool ok);
    /// The process that rendered the page ended; a reload starts another.
    void renderProcessTerminated(int status, int exitCode);

protected:
    /// Hands a message text to the page's bridge object.
    virtual void deliverToPage(const QString &text) = 0;

private:
    void deliver(QJsonObject message);

    int m_browserId;
    QPointer<ZxWebViewAsynJSObject> m_jsObject;
    QPointer<ZJsApiWebWidget> m_owner;
    ZxWebViewCefJsApiFlag m_jsApiFlag = ZxJsApiHandlerObject;
    QList<QRect> m_dragAreas;
};
