#pragma once

#include <QObject>

/// The shell's side of the panel that shows the user's other devices.
class ZDrovCrossTerminalPanelProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovCrossTerminalPanelProxy *instance();

    bool isCrossTerminalAvailable() const;
    bool isDelayLoadWorkareaManager() const;
    bool isOpenTabManagerPanelEnabled() const;
    void hideCrossTerminalPanel();

signals:
    void sigCrossTerminalPanelEntryUpdated(bool available);
    void sigCrossTerminalPanelInitFailed();
};
