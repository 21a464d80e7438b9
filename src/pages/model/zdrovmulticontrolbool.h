#pragma once

#include <QString>

/// A boolean that is true only while none of up to 32 independent parties holds a veto.
class ZDrovMultiControlBool
{
public:
    /// Types up to LastFixedControl are fixed numbers; registerControlType() hands out the rest.
    enum ControlType : int { DefaultControl = 0, TurboLoadControl = 1, LastFixedControl = 16 };

    bool isTrue() const { return m_vetoes == 0; }
    bool isTrue(ControlType type) const;

    /// Sets (false) or withdraws (true) a party's veto and returns whether the overall value changed.
    bool setValue(ControlType type, bool value);
    bool setValue(bool value) { return setValue(DefaultControl, value); }
    ZDrovMultiControlBool &operator=(bool value);
    /// Withdraws the default party's veto only.
    void reset() { setValue(true); }

    /// The next free type among those registered under \a name. Each name counts for itself.
    static ControlType registerControlType(const QString &name);

private:
    quint32 m_vetoes = 0;
};
