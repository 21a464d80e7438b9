#pragma once

#include <QObject>

/// The shell's dealings with the updater and with the suite's installers.
class ZDrovUpdateHelper : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovUpdateHelper(QObject *parent = nullptr);

    /// False when an installer is at work and the shell must not start. The function runs just before a dialog shows.
    bool checkInstallerMutexes(void (*beforeShow)());
    static void setStartupAppMode(int mode);
    void runArdoUpdate(const QString &arguments, void (*finished)() = nullptr);
    /// The tasks at the end of a run.
    void term();
};
