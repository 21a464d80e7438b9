#pragma once

#include "pages/browser/zdrovbrowserwidgetbase.h"

#include <QPointer>
#include <QSet>
#include <QUrl>

class QLabel;
class ZDrovWebBrowserBusy;
class QPushButton;
class QTimer;
class ZDrovWebEngineView;
class ZxWebViewAsynJSObject;

/// The module's browser widget: one web view with its handler object.
class ZDrovWebBrowserWidget : public ZDrovBrowserWidgetBase
{
    Q_OBJECT

public:
    ZDrovWebBrowserWidget(QWidget *parent, ZDrovBrowserType::BrowserType type, const QString &appId,
                          ZxWebViewCefJsApiFlag flag);

    void finishSetup(bool start) override;
    QString currentUrl() const override;
    void reload() override;
    QList<QIcon> favicons() const override;
    QIcon loadingIcon() const override;
    QString newPageUrl() const override;
    bool isFastLinkEnabled() const override;
    QObject *scriptObject() const override;
    ZDrovPage *addPage(const QUrl &url) override;
    ZxWebViewContainer *webViewContainer() const override;
    void beginSetup(bool start) override;
    void setBrowserFlag(int flag, bool on) override;
    bool queryClose() override;
    void acceptClose() override;
    bool isReusable() const override;
    void handleWindowDestroying() override;
    void subPageActivated() override;
    int browserType() const override;
    void setCookie(const QString &url, const QNetworkCookie &cookie, const CookieCallback &callback) override;
    QString appId() const override;
    void activatePepflashPlayer() override;
    void setPageMode(bool pageMode) override;
    void onMenuItemTriggered(const QString &action) override;
    void notifyTabPanelEvent(const QString &event) override;

    /// Makes the view now, from an existing one when given; the rest of the set-up uses it.
    ZDrovWebEngineView *ensureView(ZDrovWebEngineView *given = nullptr);
    /// The plug-in whose profile the view uses, when it wants cookies of its own.
    Q_INVOKABLE void setPluginProfile(const QString &pluginName);
    /// A load that takes longer fails.
    Q_INVOKABLE void setLoadTimeout(int milliseconds);
    /// The state of its load shows in the view's place, for an owner that shows no failure of its own: a load that has
    /// shown nothing yet, one that outlasts the time-out or that was refused, each with its words and, for a failure,
    /// Retry.
    void setShowsLoadState(bool shows) { m_showsLoadState = shows; }
    /// Says in the view's place, with the loading sign, what the view waits for before it loads; the next load ends it.
    void showWaiting(const QString &text);
    /// A cookie that lasts as long as the session, for callers that do not link the network library.
    Q_INVOKABLE void setSessionCookie(const QString &url, const QString &name, const QByteArray &value,
                                      const QString &domain, const QString &path);

signals:
    void cefProcessAbort();
    void sigRenderProcessTermiated();
    void windowDestroying();
    void loadingUrl(QMovie *movie);
    void loadUrlFinished();
    void viewReady();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void attachHandlerObject();
    void showLoading();
    enum class Notice { None, Loading, Waiting, Failed };
    void onLoadFinished(bool ok);
    void showNotice(Notice notice, const QString &text, const QUrl &retryUrl = {});
    void hideNotice();

    QPointer<ZDrovWebEngineView> m_view;
    ZDrovBrowserType::BrowserType m_type;
    QString m_appId;
    ZxWebViewCefJsApiFlag m_flag;
    QString m_pluginProfile;
    int m_loadTimeout = 0;
    bool m_showsLoadState = false;
    Notice m_notice = Notice::None;
    QWidget *m_noticePanel = nullptr;
    QLabel *m_noticeText = nullptr;
    ZDrovWebBrowserBusy *m_noticeBusy = nullptr;
    QPushButton *m_noticeRetry = nullptr;
    QUrl m_retryUrl;
    QTimer *m_loadingDelay = nullptr;
    QSet<int> m_flags;
    bool m_pageMode = false;
};
