#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class ZDrovSubPage;

/// The one link of the process to the company-button plug-in, loaded on first use.
class ZCompanyTabButtonProxy : public QObject
{
    Q_OBJECT

public:
    static ZCompanyTabButtonProxy *instance();

    void ensureButtonProxyWithPluginLoaded();
    QString getPluginPath() const;
    bool handleNotifyActionByTabbar(int type, const QVariantMap &params, QVariantMap &result);
    void notifyPageChanged(QWidget *hostTabBar, ZDrovSubPage *subPage, bool adding);
    /// Whether the plug-in's manager is loaded and still alive.
    bool hasManager() const { return !m_manager.isNull(); }

signals:
    void sig_requestInsertButton(QWidget *hostTabBar, QWidget *button, int index);
    void sig_requestRemoveButton(QWidget *hostTabBar, QWidget *button);

private slots:
    // The plug-in's manager needs nothing from the proxy once it has loaded.
    void onPluginMgrLoadFinished() {}

private:
    explicit ZCompanyTabButtonProxy(QObject *parent);

    bool m_loadTried = false;
    QPointer<QObject> m_manager;
};
