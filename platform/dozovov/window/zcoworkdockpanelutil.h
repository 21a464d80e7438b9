#pragma once

#include <QString>

class QWidget;

namespace ZCoworkDockPanelUtil {

/// Whether a task of the collaboration panel belongs to the window: its id ends with the window's address.
inline bool isTargetDrovMainWindow(const QString &taskId, const QWidget *mainWindow)
{
    return mainWindow && taskId.endsWith(QString::number(quintptr(mainWindow), 16));
}

} // namespace ZCoworkDockPanelUtil
