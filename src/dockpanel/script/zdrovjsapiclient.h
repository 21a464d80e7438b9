#pragma once

#include "dozovov/script/izaljscore.h"

#include <QMap>
#include <QObject>
#include <QVariantMap>

class IZJSLocalHandler;
class ZDrovPage;

/// What the interface library knows of the script client: the script core, the local handler, and the hook that
/// registers the root objects when the core is first set up.
class ZCoreJsApiClient
{
public:
    virtual ~ZCoreJsApiClient() = default;

    /// Sets the script core up and has the root objects registered, once.
    void InitZalJsCore();
    IZALJSCore *zalJsCore() const { return m_core; }
    virtual IZJSLocalHandler *GetLocalHandler() = 0;
    IZJSApiEvent *GetApiEventMgr(const QString &objectName) const;
    void onAppAboutToQuit();

protected:
    virtual void InitJsapiRoot() = 0;

    IZALJSCore *m_core = nullptr;
    IZJSLocalHandler *m_localHandler = nullptr;
};

/// Keeps the script-API browser pages of the current main window, for the browser widgets that live in tabs.
class ITabBrowserManager
{
public:
    virtual ~ITabBrowserManager() = default;
    /// A page of the current main window that holds the browser; null when none can be made.
    virtual QWidget *CreateBrowser(QWidget *browser) = 0;
    virtual bool ActivateBrowser(QWidget *page) = 0;
    virtual bool ShowBrowser(QWidget *page) = 0;
    virtual bool HideBrowser(QWidget *page) = 0;
};

/// The shell's client of the script core: it registers "Application", makes and activates the script-API browser
/// pages that pages ask for, and calls a page back when its promotion tab is clicked.
class ZDrovJsApiClient : public QObject, public ZCoreJsApiClient, public ITabBrowserManager
{
    Q_OBJECT

public:
    explicit ZDrovJsApiClient(QObject *parent = nullptr);
    ~ZDrovJsApiClient() override;

    IZJSLocalHandler *GetLocalHandler() override;

    /// A browser page from "url", "usecookie", "pluginName" and "pageProperty"; `winId` gets its window id.
    bool CreateBrowser(const QVariantMap &args, qint64 *winId);
    /// Brings back the page of "jsApiBrowserPageWinId".
    bool ActivateBrowser(const QVariantMap &args);

    QWidget *CreateBrowser(QWidget *browser) override;
    bool ActivateBrowser(QWidget *page) override;
    bool ShowBrowser(QWidget *page) override;
    bool HideBrowser(QWidget *page) override;

    /// A promotion tab whose clicks call `callback` in the page of `context`; false without "id".
    bool createDrovFakeTab(const QVariantMap &args, const JSContextEnv &context, const ZJSVariant &callback);

public slots:
    void onAppAboutToQuit();
    void onPromotionTabClicked(const QVariantMap &info);

protected:
    void InitJsapiRoot() override;

private:
    struct FakeTabCallback
    {
        ZJSVariant callback;
        JSContextEnv context;
    };

    static ZDrovPage *createJsapiBrowserPage(IZALJSCore *core, const QVariantMap &args);
    static void placeBrowser(ZDrovPage *page, QWidget *browser);

    QMap<QString, FakeTabCallback> m_fakeTabCallbacks;
};
