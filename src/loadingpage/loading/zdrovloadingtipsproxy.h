#pragma once

#include "loadinginfo.h"
#include "pages/plugin/zdrovpluginwidget.h"

#include <QElapsedTimer>
#include <QPointer>

/// Loads and drives the optional module that supplies the loading page's tips, and times the opening of documents.
class ZDrovLoadingTipsProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovLoadingTipsProxy *instance();

    bool isAllEnabled() const;
    /// Whether the module's tips are ready. To spare the first document the wait, only the second call loads it.
    bool isShowPluginTips();
    void ensurePluginWidget(QWidget *host, int pageType, bool flag);
    void ensureStopCarousel(QWidget *host);

public slots:
    void recordStartOpenFile(const LoadingInfo &info);
    void recordFinishLoading(const QString &path, const ZDrovPluginWidget::WidgetType &pageType);

private slots:
    void onPluginDataReady();
    void term();

private:
    explicit ZDrovLoadingTipsProxy(QObject *parent);

    bool loadDll();
    void createFactoryImpl();

    QPointer<QObject> m_factory;
    bool m_firstCall = true;
    bool m_loaded = false;
    bool m_dataReady = false;
    LoadingInfo m_lastOpened;
    QElapsedTimer m_clock;
};
