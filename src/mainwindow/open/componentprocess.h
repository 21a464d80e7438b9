#pragma once

#include "pages/plugin/zdrovpluginwidget.h"
#include "startup/core/zdrovstartup.h"

/// Opens \a file, which may be empty, in a further instance of the shell.
void startComponentProcess(ZDrovPluginWidget::WidgetType type, const QString &file);
/// Starts a process that serves one application only. \a path may be empty.
void runIndependentProcess(ZDrovStartup::IndependentAppType type, const QString &path,
                           const QStringList &extraArguments = {});
