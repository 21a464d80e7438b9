#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

/// Opens \a file, which may be empty, in a further instance of the shell.
void startComponentProcess(ZDrovPluginWidget::WidgetType type, const QString &file);
