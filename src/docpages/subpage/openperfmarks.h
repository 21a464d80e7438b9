#pragma once

#include "diagnostics/timing/zdrovstartupcounter.h"
#include "pages/plugin/zdrovpluginwidget.h"

/// The detail that tells one document's performance marks from another's; empty while the tool is off.
QString makePerfDocKey(ZDrovPluginWidget::WidgetType pageType, const QString &path, const QString &isCloudFile);
/// Notes that a document came up in a process that had been kept ready for it.
void markClientProcessPerfHits(ZDrovPluginWidget::WidgetType pageType);
ZDrovStartupCounter::AppType startupCounterApp(ZDrovPluginWidget::WidgetType pageType);
