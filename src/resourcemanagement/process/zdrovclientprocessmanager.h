#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QHash>
#include <QList>
#include <QObject>

class ZDrovClientProcessProxy;
class ZDrovResourceManager;

/// Launches the document processes and holds one proxy for each page type.
class ZDrovClientProcessManager : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovClientProcessManager(ZDrovResourceManager *parent);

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
    QHash<int, ZDrovClientProcessProxy *> m_proxies;
};
