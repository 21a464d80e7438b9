#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QIcon>

struct FileTypeIcon
{
    QIcon icon;
    /// The page that the icon suits; invalid when it suits any.
    ZDrovPluginWidget::WidgetType pageType = ZDrovPluginWidget::invalidWidgetType;
};

/// One icon for each kind of document. It is null for an unknown suffix.
FileTypeIcon uniformFileTypeIcon(const QString &suffix, const QObject *owner);
/// One icon for each format.
FileTypeIcon classicFileTypeIcon(const QString &suffix, const QObject *owner);
/// From the table that the user's settings choose.
FileTypeIcon tabFileTypeIcon(const QString &suffix, const QObject *owner);
