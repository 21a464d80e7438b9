#pragma once

#include "dozovov/web/zxwebviewcontainer.h"
#include "zdrovbrowserpageroot.h"
#include "zdrovexport.h"

#include <QPointer>

class QStackedLayout;
class ZDrovBrowserSubPage;
class ZDrovCentralArea;

/// A page that shows one browser widget of the browser module. It asks for the widget on its first load, wires it in,
/// keeps it in a stack with any widgets of a subclass, may cover itself with a loading widget until the first load
/// ends, and passes the page's title and icon to its tab.
class ZDROV_EXPORT ZDrovBrowserPageBase : public ZDrovBrowserPageRoot
{
    Q_OBJECT

public:
    struct LoadingWidgetPolicy
    {
        bool enableShow = false;
        QWidget *loadingWidget = nullptr;

        void setEnableShow(bool enable) { enableShow = enable; }
        void setLoadingWidget(QWidget *widget) { loadingWidget = widget; }
    };

    ZDrovBrowserPageBase(QWidget *parent, const QString &appId, ZDrovBrowserType::BrowserType type,
                         const QString &extra, ZxWebViewCefJsApiFlag flag);

    bool event(QEvent *event) override;
    void load() override;
    ZDrovSubPage *createSubPage(ZDrovSubPages *list) override;
    void pageActivated(uint state, long otherWindow, bool flag) override;

    ZDrovBrowserWidgetBase *browser() const { return m_browser; }
    bool isActivationPending() const { return m_activationPending; }
    bool isActivationDone() const { return m_activationDone; }

protected:
    virtual void onBrowserCreated(ZDrovBrowserWidgetBase *browser);
    virtual void onBrowserCefCreated(ZDrovBrowserWidgetBase *browser);
    virtual void setLoadingPolicy(const LoadingWidgetPolicy &policy);

    void addWidget(QWidget *widget);
    void switchWidget(QWidget *widget);
    void updateAppId(const QString &appId) { m_appId = appId; }
    /// Which script objects the page's browser gives its page; read when the browser is asked for.
    void setJsApiFlag(ZxWebViewCefJsApiFlag flag) { m_jsApiFlag = flag; }
    void setNeedPepflashPlayer(bool need) { m_needPepflashPlayer = need; }
    void setNeedUpdateCookies(bool need);
    void disableAutoAddReliableCookies();

protected slots:
    virtual void onTitleChanged(const QString &title);
    virtual void onFaviconChange(const QList<QIcon> &icons);
    virtual void onCreatingApi(ZxWebViewContainer *view, QObject **api);
    virtual void onWebviewCreated(ZxWebViewContainer *view);
    void onReload();
    virtual void onCreateSucceeded(ZDrovBrowserWidgetBase *browser);
    virtual void onLoadFinished(bool ok);
    virtual void onCefProcessAbort();
    virtual void onUpdateCookies();

private slots:
    void onCreateCefSucceeded(ZDrovBrowserWidgetBase *browser);
    void onLoadStart(ZxWebViewFrame *frame);
    void onMainWindowMoving(ZDrovMainWindow *window);
    void onSubPageActived();

private:
    void createBrowser();
    void updateLoadingWidgetPos();

    QPointer<ZDrovBrowserWidgetBase> m_browser;
    ZDrovBrowserSubPage *m_subPage = nullptr;
    QStackedLayout *m_layout;
    bool m_loaded = false;
    ZDrovBrowserType::BrowserType m_browserType;
    QString m_extra;
    QString m_appId;
    ZxWebViewCefJsApiFlag m_jsApiFlag;
    bool m_needPepflashPlayer = false;
    bool m_activationPending = false;
    bool m_activationDone = false;
    bool m_needUpdateCookies = false;
    LoadingWidgetPolicy m_loadingPolicy;
};

/// Opens a cloud document's preview page in the area.
ZDROV_EXPORT void openByCloudDocsPage(QString url, QString suffix, QString fileId, ZDrovCentralArea *area,
                                      const QVariantMap &extra);
/// Brings the current window's preview page of the file to the front; false when there is none.
ZDROV_EXPORT bool switchToPageByFileId(const QString &fileId);
