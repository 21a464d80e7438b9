#pragma once

#include <QObject>

#include <map>
#include <set>

class IZSecurityControlMgr;

/// Keeps windows that show security-controlled documents out of screen captures: it tracks which main windows hold
/// protected document windows and protects a main window while it holds one. The suite's security-control manager, when
/// it is active, does the protecting; otherwise the window's display affinity is set.
class IntegrationAntiScreenshot : public QObject
{
public:
    /// Posted when a page has closed or moved to another window.
    static constexpr int RefreshEvent = 33398;

    using WindowSet = std::set<qint64>;
    using ProtectedWindows = std::map<qint64, WindowSet>;

    static IntegrationAntiScreenshot *instance();

    /// \a windowId is a document's window; the main window that holds it is protected or released.
    void setProtected(qint64 windowId, bool protect);

    /// Every event is taken; RefreshEvent looks again at where the protected document windows are.
    bool event(QEvent *event) override;

    /// Each main window that is protected, with its protected document windows.
    const ProtectedWindows &protectedWindows() const { return m_protectedWindows; }

private:
    IntegrationAntiScreenshot() = default;

    static IZSecurityControlMgr *securityControlMgr();
    static bool applyBySecurityControl(IZSecurityControlMgr *manager, qint64 top, bool on);
    static void protectWindow(IZSecurityControlMgr *manager, qint64 top);
    static void releaseWindow(IZSecurityControlMgr *manager, qint64 top);
    void recheck();

    ProtectedWindows m_protectedWindows;
};
