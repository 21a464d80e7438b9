#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

/// Which script objects a web view gives its page. The handler object answers `drov.call`; the script core's objects
/// are `drov.Application` and `drov.WebDockPanelBase`.
enum ZxWebViewCefJsApiFlag : int {
    ZxJsApiNone = 0,
    ZxJsApiHandlerObject = 1,
    ZxJsApiCoreObjects = 2,
    ZxJsApiAll = ZxJsApiHandlerObject | ZxJsApiCoreObjects,
};

/// A frame of a web view, as a load start reports it.
class ZxWebViewFrame
{
public:
    ZxWebViewFrame(const QUrl &url, bool mainFrame)
        : m_url(url)
        , m_mainFrame(mainFrame)
    {
    }

    QUrl url() const { return m_url; }
    bool isMainFrame() const { return m_mainFrame; }

private:
    QUrl m_url;
    bool m_mainFrame;
};

/// What a page asked to open in a new view (a link with a target, `window.open`).
struct ZxWebViewClickedContext
{
    QUrl url;
    QUrl openerUrl;
    bool userGesture = false;
    bool newWindow = false;
};

/// Serves the requests of a custom scheme with bytes.
class IZxWebViewSchemeHandler
{
public:
    virtual ~IZxWebViewSchemeHandler() = default;
    /// False when the address names nothing that the handler serves.
    virtual bool serve(const QUrl &url, QByteArray *data, QByteArray *mimeType) = 0;
};

/// A custom scheme that a web view's pages may load from.
struct ZxWebViewScheme
{
    QString scheme;
    QString domain;
    IZxWebViewSchemeHandler *handler = nullptr;
};

/// Gives the bytes of a local resource that a web view loads in place of an address.
using ZxResourceProvider = std::function<QByteArray(const QString &url)>;
