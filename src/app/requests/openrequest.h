#pragma once

#include "pages/model/zdrovpage.h"

// How the requests of a document process to open and create documents are read.

ZDrovPage::ProxyStrategy defaultProxyStrategy();
/// The strategy that the option "operateAction" names, or the default without that option.
ZDrovPage::ProxyStrategy openRequestProxyStrategy(const QVariantMap &options);
/// The requester's own page type, unless the first file needs another.
ZDrovPluginWidget::WidgetType openRequestPageType(const QStringList &files, const QString &appName);
/// Empties the entries that are commands rather than templates, and keeps the last command in \a options.
QStringList takeExtendedCommand(QStringList files, QVariantMap &options);

/// Hands the sound and film files to the desktop and takes them out of the list.
void openMediaFilesWithSystem(QStringList &files);
