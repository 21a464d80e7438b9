#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QMap>
#include <QString>

/// The start argument that makes a further process of the component open a cloud file. Each value is
/// percent-encoded, so that it cannot add or cut keys; the display names are Base64.
QString cloudFileNewInstanceLink(ZDrovPluginWidget::WidgetType type, const QMap<QString, QString> &args);
/// Opens a cloud file in a further process of the component; nothing is reported back.
void openCloudFileInNewInstance(ZDrovPluginWidget::WidgetType type, const QMap<QString, QString> &args);
