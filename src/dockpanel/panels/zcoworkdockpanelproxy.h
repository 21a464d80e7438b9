#pragma once

#include <QObject>

#include <optional>

/// Decides which of the two panels of the collaboration slot is active: the cowork panel, which needs the AI
/// assistant's local program, or the AI assistant's own. It keeps the choice in the configuration centre, tells the
/// document processes when it changes, and carries out a switch by restarting the application. For the main thread.
class ZCoworkDockPanelProxy : public QObject
{
    Q_OBJECT

public:
    /// Made on first use, as a child of the application object; null without one.
    static ZCoworkDockPanelProxy *instance();

    /// True while the cowork panel is the active one.
    bool isConfigEnabled() const;
    /// The tab bars' cowork entry starts hidden and waits for btnShowChanged().
    bool isBtnShow() const;
    bool isEntryShown() const;

    static bool isCoworkEntranceSupported();
    static bool isCoworkInComponentMode();
    /// Makes the cowork panel (true) or the AI assistant's (false) the active one, keeps the choice and restarts the
    /// application for it to take effect.
    static void switchActivePanel(bool toCowork);

    // What the proxy reads of the installation; public for the tests.
    /// The AI assistant's local program, from the registry; empty when it is not installed.
    static QString findOmbrelPmPath();
    static bool isSafeAbsolutePath(const QString &path);
    /// The program part of an open command.
    static QString extractExecutablePath(const QString &command);

signals:
    void btnShowChanged(bool show);
    void configEnabledChanged(bool enabled);

private slots:
    void onUserLoginStatusChange();

private:
    explicit ZCoworkDockPanelProxy(QObject *parent);

    bool readPanelPreference();
    void applyConfigEnabled(bool enabled);
    static void notifyCoworkConfigChanged(bool enabled);
    static void writeCoworkEntryConfig(bool enabled);
    static bool ombrelInstalledCached();
    static void refreshOmbrelInstalledFlag();
    static bool isOmbrelSandboxPresent();
    static void launchWithSource(const QString &from);

    bool m_configEnabled = true;
    std::optional<bool> m_preferenceOverride;
};

inline bool isCoworkOutOfComponentMode()
{
    return !ZCoworkDockPanelProxy::isCoworkInComponentMode();
}
