#pragma once

#include <QObject>

class ZDrovMainWindow;

/// Keeps the further top-level windows of the document processes, above all their select-range dialogs, with the
/// current main window.
class ZDrovRodiWidgetMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovRodiWidgetMgr(QObject *parent = nullptr);

    bool canActivatePage(ZDrovMainWindow *window, int pageType);
    bool hasSelectRngDlg() const;
    bool isCurrentFollower(qint64 winId) const;
    void setMainWindowTypeOperable(ZDrovMainWindow *window, int pageType, bool operable);
    void tipsSelectRngExist(int pageType, bool exists) const;
};
