#pragma once

#include "os/x11/windowid.h"

#include <QObject>
#include <QVector>

class ZDrovMainWindow;

/// Keeps the further top-level windows of the document processes, above all their select-range dialogs, with the
/// current main window.
class ZDrovRodiWidgetMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovRodiWidgetMgr(QObject *parent = nullptr);

    /// False while \a window owns a select-range dialog of another page type.
    bool canActivatePage(ZDrovMainWindow *window, int pageType);
    bool hasSelectRngDlg() const;
    /// Whether \a winId is a select-range dialog.
    bool isCurrentFollower(qint64 winId) const;
    /// Of the dialogs that \a window owns, shows those of an operable \a pageType and hides the others.
    void setMainWindowTypeOperable(ZDrovMainWindow *window, int pageType, bool operable);
    /// Has the process tell the user that its dialog is in the way.
    void tipsSelectRngExist(int pageType, bool exists) const;

private:
    struct Dialog
    {
        int pageType;
        os::WindowId window;

        bool operator==(const Dialog &other) const { return pageType == other.pageType && window == other.window; }
    };

    QVector<Dialog> dialogsOwnedBy(const ZDrovMainWindow *window) const;

    void on_drovApp_currentMainWindowChanged(ZDrovMainWindow *window);
    void on_processHost_rodiAppChildAdded(int pageType, qint64 childWid, bool isSelectRangeDialog);
    void on_processHost_rodiAppChildRemoved(int pageType, qint64 childWid);
    void on_processHost_applicationDestroyed(int pageType);

    /// A dialog stays here until its process takes it back or ends, even if its window has gone.
    QVector<Dialog> m_selectRangeDialogs;
};
