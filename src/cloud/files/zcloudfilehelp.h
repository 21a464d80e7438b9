#pragma once

#include <QMap>
#include <QString>

class QObject;
class ZDrovArdoSubPage;

/// What the cloud notices of document processes need of the open documents and the dock panels.
namespace ZCloudFileHelp {

using Payload = QMap<QString, QString>;

/// Hands a notice to the dock panels of the window that shows its document.
void notifyDockMessage(const QString &type, const Payload &payload, QObject *sender);
/// Whether \a path is the current document of the current window; \a subPage is then its sub-page.
bool isCurrentDocument(const QString &path, ZDrovArdoSubPage *&subPage);
void showLabelRenameTip(const Payload &payload);
void openCreateNewDocPage(const Payload &payload);

} // namespace ZCloudFileHelp
