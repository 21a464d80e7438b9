#pragma once

#include <QHash>

namespace dozovov {

/// Knows which of the suite's applications are busy saving, and so cannot take input.
class ZRawInputService
{
public:
    /// Defined in one source file, so that every library and program shares one service.
    static ZRawInputService *instance();

    void addSavingApp(quint32 token, int appType) { m_savingApps.insert(appType, token); }
    void removeSavingApp(int appType) { m_savingApps.remove(appType); }
    bool isSaving(int appType) const { return m_savingApps.contains(appType); }

private:
    QHash<int, quint32> m_savingApps;
};

} // namespace dozovov
