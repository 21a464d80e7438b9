#pragma once

#include <QMap>
#include <QString>

class QObject;
class ZDrovArdoSubPage;

/// What the cloud module's office-space notices do to the shell's windows. Each call finds its windows anew.
namespace ZCloudFileHelp {

using Payload = QMap<QString, QString>;

/// Hands a cloud notice about a file to the dock container of the window of \a context, else of the current window.
void notifyDockMessage(const QString &type, const Payload &payload, QObject *context);
/// Whether \a path is the document the user is looking at; \a subPage is then its sub-page, else it is untouched.
bool isCurrentDocument(const QString &path, ZDrovArdoSubPage *&subPage);
/// Shows the status tip of the tab of the notice's "docId" in the window of its "mainWindowWid".
void showLabelRenameTip(const Payload &payload);
/// Opens the new-documents page in the current window.
void openCreateNewDocPage(const Payload &payload);

} // namespace ZCloudFileHelp
