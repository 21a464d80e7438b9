#pragma once

#include <QObject>
#include <QPointer>

class QRect;
class QWidget;

/// The shell's side of the app market's panel, which lives in an optional module that is loaded on the first request
/// and reached by method name only.
class ZDrovAppMarketPanelProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovAppMarketPanelProxy *instance();

    bool isInited() const { return m_inited; }
    bool isAppMarketAvailable() const;
    /// The panel, or null.
    QObject *popupAppMarketPanel(QWidget *parent, const QRect &rect);

signals:
    void sigAppMarketPanelInitSuccessful();

private slots:
    void onPluginMgrLoadFinished();
    void onPluginLoadFinished();

private:
    explicit ZDrovAppMarketPanelProxy(QObject *parent);

    void init();
    bool loadDll();
    void registerAppMarketPanelImpl();

    bool m_inited = false;
    QPointer<QObject> m_appMarketPanelImpl;
};
