#pragma once

#include <QVariant>

/// Turns a request for a new document of a named application into an action of the current main window. The source
/// names the place in the interface that the request comes from.
namespace ZDrovNewHelper {

/// \a encodedParams reaches only the applications that the start page serves.
void createBlankFile(const QString &appName, const QString &source, bool isNewCloudFile, const QString &encodedParams);
/// The same from a parameter map, whose "isNewCloudDoc" asks for a cloud document.
void handleCreateBlankFile(const QString &appName, const QString &, const QString &source, const QVariantMap &params);
/// Opens a new-documents page for the application.
void handleCreateFile(const QString &appName, const QString &, const QString &source, const QVariantMap &params);

/// The source of the new-tab shortcut.
inline constexpr char ShortcutSource[] = "ctrln_panel";

} // namespace ZDrovNewHelper
