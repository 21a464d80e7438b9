#pragma once

#include "zdrovdockpanel.h"
#include "zdrovexport.h"

#include <QPointer>

#include <array>
#include <functional>

class QNetworkCookie;
class ZDrovRoundCornerCover;
class QRegion;

/// The dock panel that shows a web page: its view is made on the first show from the panel's parameters, and the
/// page's load drives the panel's loading, error and content pages.
class ZDROV_EXPORT ZDrovWebDockPanel : public ZDrovDockPanel
{
    Q_OBJECT

public:
    ZDrovWebDockPanel(QWidget *parent, ZDrovPanel::eDockPanelType type, const QString &id, const QVariantMap &params);
    ~ZDrovWebDockPanel() override;

    /// Stores the parameters and loads the page again: the same address is reloaded, a changed one loaded.
    void initPanel(const QVariantMap &params) override;
    void notify(const ZDrovPanel::drovPanelMsg &message) override;
    int getWebPanelBrowserId() const override;
    ZCefViewWidget *getCefViewWidget() const override;
    void handleEvent(ZDrovPanel::DockEvent event, const ZDrovPanel::BaseEventData *data) override;

    virtual QString getDockPanelWebViewId() const;
    virtual void setCookie(const QString &url, const QNetworkCookie &cookie,
                           const std::function<void(bool)> &callback) const;
    virtual void updateCookie();

    /// The rounded region of a rectangle: the corners in \a flags (ZDrawHelper's round flags) are arcs of \a radius.
    static QRegion roundedRegion(const QRect &rect, int flags, int radius);
    /// The addresses of the web panels that exist now, which their pages' origins are trusted by.
    static QList<QUrl> panelAddresses();

signals:
    void sigWebLoadFinished(bool ok);
    void sigWebLoadError(bool mainFrame, qint64 frameId, const QString &url, const QString &errorText, int errorCode);
    void sigBrowserException(int code);
    void sigRenderProcessTermiated();
    void sigPageReadyByFrontEnd();

public slots:
    virtual void onWebViewActivateState(bool active);
    void onWebBrowserCreated(int browserId);
    void onWebLoadFinished(bool ok);
    void onWebLoadError(bool mainFrame, qint64 frameId, const QString &url, const QString &errorText, int errorCode);

protected:
    void init() override;
    void resizeEvent(QResizeEvent *event) override;

    virtual QString getDockWebPanelUrl() const;
    virtual void initWebDockPanelJsApiObj();
    virtual bool isDockContainerInnerMode();

private:
    void ensureCefViewWidget();
    void updateWebViewMask();
    void coverRoundedCorners(const QRect &area, int flags, int radius, QRegion *region);

    ZCefViewWidget *m_cefViewWidget = nullptr;
    // Over the rounded corners, at a scale above one: top left, top right, bottom left, bottom right.
    std::array<QPointer<ZDrovRoundCornerCover>, 4> m_cornerCovers;
    int m_browserId = -1;
};
