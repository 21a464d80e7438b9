#pragma once

#include <QPixmap>
#include <QString>

class QObject;
class QSize;

/// What the file pane's parts share.
namespace filepane {

/// The frame around the status lines.
enum FrameLevel { NoFrame = 0, WarningFrame = 1, ErrorFrame = 2 };

/// Whether this process may upload to the cloud at all.
bool canUploadToCloud();
QPixmap themedPixmap(const QString &name, const QObject *owner, const QSize &size);

} // namespace filepane
