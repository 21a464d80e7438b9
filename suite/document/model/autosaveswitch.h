#pragma once

#include <QObject>

/// The shell's global auto-save switch as this process last heard of it, which the File menu of every document shows.
/// The shell keeps the switch for the user's account; a choice made here goes to the shell, and the menus follow once
/// the shell has told every document process the new state.
class AutoSaveSwitch : public QObject
{
    Q_OBJECT

public:
    static AutoSaveSwitch &instance();

    bool isOn() const { return m_on; }
    /// The shell's state: "1" on, anything else off.
    void setState(const QString &state);
    /// The user's choice, for the shell.
    void request(bool on) { emit requested(on); }

signals:
    void changed(bool on);
    void requested(bool on);

private:
    AutoSaveSwitch() = default;

    bool m_on = false;
};
