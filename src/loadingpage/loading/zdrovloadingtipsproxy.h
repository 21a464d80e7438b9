#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

/// The way to the tips that the loading page shows.
class ZDrovLoadingTipsProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovLoadingTipsProxy *instance();

public slots:
    void recordFinishLoading(const QString &path, const ZDrovPluginWidget::WidgetType &pageType);
};
