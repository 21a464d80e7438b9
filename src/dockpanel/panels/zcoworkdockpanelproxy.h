#pragma once

#include <QObject>

/// The shell's side of the collaboration panel's plug-in.
class ZCoworkDockPanelProxy : public QObject
{
    Q_OBJECT

public:
    /// May be null.
    static ZCoworkDockPanelProxy *instance();

    bool isConfigEnabled() const;
    static bool isCoworkInComponentMode();
    /// Shows the cowork panel (true) or the AI assistant's (false) in the collaboration dock, and keeps the choice.
    static void switchActivePanel(bool cowork);

signals:
    void configEnabledChanged(bool enabled);
};

inline bool isCoworkOutOfComponentMode()
{
    return !ZCoworkDockPanelProxy::isCoworkInComponentMode();
}
