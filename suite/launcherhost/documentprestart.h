#pragma once

#include <QStringList>

class IZBootAccelerator;

// A first launch with a document starts the document's process while the shell itself starts, and the shell adopts
// that process in place of launching one when it opens the file.
namespace DocumentPrestart {

/// The application in which the shell opens the file that it shows first, the last of the command line, without
/// asking the user. Empty unless the command line names existing files and nothing else.
QString applicationFor(const QStringList &arguments);

/// Whether a shell of this user holds the command channel, so that it takes this launch's files, or this launch asks
/// it first whether it may be a shell of its own.
bool shellRuns();

/// Starts the application's process under a new pipe token and leaves the launcher parameters by which the shell
/// adopts it. False when the process could not be started; the shell then launches its own.
bool start(IZBootAccelerator &accelerator, const QString &application);

} // namespace DocumentPrestart
