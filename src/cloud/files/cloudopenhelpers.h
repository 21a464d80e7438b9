#pragma once

#include <QMap>
#include <QVariantMap>

class ZDrovMainWindow;

// Small services of the cloud open routes that other parts of the shell use as well.

/// Asks which component opens \a fileName, among those whose lists hold its suffix; the association type of the
/// choice (ZDrovCloudFilesMgr::AssoType), or Other (8) when the user cancels. \a window may be null.
int selectAssoTypeByDialog(const QString &fileName, ZDrovMainWindow *window);
/// Runs a plug-in application with \a entry and \a params; nothing when \a appName is empty or there is no runner.
void runPluginApp(const QString &appName, const QString &entry, const QVariantMap &params);
/// \a url with the entries of \a items added as query items, each key and value percent-encoded; empty for an empty
/// \a url or a result that is no valid address.
QString appendQueryToUrl(const QString &url, const QMap<QString, QString> &items);
/// The start page's statistic of a document-menu action that ended in \a result.
void postStartPageMenuActionStat(const QString &result);
/// The first local path that an open request names: its full path, cache path, file path or roaming path, in that
/// order; empty when it names none.
QString firstLocalPath(const QVariantMap &request);
