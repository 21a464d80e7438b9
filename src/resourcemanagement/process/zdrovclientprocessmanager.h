#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QHash>
#include <QList>
#include <QObject>

class ZDrovClientProcessProxy;
class ZDrovMainWindow;
class ZDrovPage;
class ZDrovResourceManager;

/// Launches the document processes and holds one proxy for each page type.
class ZDrovClientProcessManager : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovClientProcessManager(ZDrovResourceManager *parent);
    ~ZDrovClientProcessManager() override;

    /// Made on first use; never null.
    ZDrovClientProcessProxy *getClientProcessProxy(int pageType);
    /// The proxy that stands for the shell's own process.
    ZDrovClientProcessProxy *current();
    ZDrovClientProcessProxy *findClientProcessProxyByDesc(int desc) const;
    QList<ZDrovClientProcessProxy *> getAllClientProcessProxys() const;

    QString getPipeToken() const;
    QString getPrestartedAppName() const;
    qint64 getPrestartedAppPid() const;
    ZDrovPluginWidget::WidgetType getPrestartedAppType() const;

    /// Starts the process of a document page type ahead of its use.
    void prestartClient(int pageType);

signals:
    void sig_clientPrestarted(ZDrovClientProcessProxy *proxy);
    void sig_clientDisconnected(ZDrovClientProcessProxy *proxy);
    void sig_applicationProccessExit(int pageType, bool crash);

private:
    friend class ZDrovClientProcessProxy;

    /// The process whose page a main window shows.
    struct Foreground
    {
        ZDrovClientProcessProxy *proxy = nullptr;
        QMetaObject::Connection pageChanges;
    };

    ZDrovResourceManager *getResourceManager() const;
    ZDrovClientProcessProxy *findClientProcessProxyByGhostDesc(int desc) const;

    // Launching
    QString queryParamter(const QString &name) const;
    void setParameter(const QString &name, const QString &value);
    QString generatePipeToken() const;
    /// Ends the shell when it cannot listen. \a tokenGenerated is set, and never cleared, when a new token was made.
    void initServer(bool *tokenGenerated);
    int launchClient(const QString &appName, int prestartType);
    int launchClient(const QString &appName, int prestartType, QWidget *parent);
    void transmitCommandlineToClient(ZDrovPluginWidget::WidgetType type);
    void addFirstContainerPage();

    // Routing
    void connectEvents();
    void on_processHost_applicationConnected(int pageType, int desc, const QString &traceparent);
    void on_processHost_applicationDestroyed(int pageType, bool crash, const QString &traceparent);
    void on_processHost_clientDisconnected(int desc);
    void on_processHost_mainWindowAdded(const QString &appName, qint64 pageId, qint64 wid, bool visible,
                                        const QString &traceparent);
    void on_processHost_mainWindowDestroyed(const QString &appName, qint64 wid);
    void on_app_mainWindowAdded(ZDrovMainWindow *window);
    void on_app_mainWindowAboutRemove(ZDrovMainWindow *window);
    void on_centralArea_currentPageChanged(ZDrovMainWindow *window, ZDrovPage *page);
    void on_applicationProcessExit(bool crash);

    QHash<int, ZDrovClientProcessProxy *> m_proxies;
    QHash<ZDrovMainWindow *, Foreground> m_foregrounds;
    bool m_pipeTokenConsulted = false;
};
