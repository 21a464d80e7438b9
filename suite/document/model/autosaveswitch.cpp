/*
 * Holds the process's one switch, which signals only real changes.
 */
#include "autosaveswitch.h"

AutoSaveSwitch &AutoSaveSwitch::instance()
{
    static AutoSaveSwitch Switch;
    return Switch;
}

void AutoSaveSwitch::setState(const QString &state)
{
    const bool on = state == QLatin1String("1");
    // Stored before the signal, so slots calling isOn() see the new state.
    if (std::exchange(m_on, on) != on)
        emit changed(on);
}
