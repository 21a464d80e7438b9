#pragma once

#include <QObject>

class QWidget;
class ZDrovCloseHandlerMonitorItemBase;

/// What the shell calls, by name, to offer the user to end a close that hangs.
class ZForceCloseManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    QWidget *createDlg(QWidget *parent, ZDrovCloseHandlerMonitorItemBase *item);
    void showDlg(QWidget *dialog);
    /// Closes any dialog, also one that the shell made itself.
    void close(QWidget *dialog);
    ZDrovCloseHandlerMonitorItemBase *getItem(QWidget *dialog) const;
    /// Writes the steps of the hung close to the log.
    void dumpReport();

    // This module leaves the main window on screen and every time-out to the shell.
    bool execHideMainWindow(QWidget *, QObject *) const { return false; }
    bool filterCloseHandler(QObject *, int) const { return false; }
    bool isReportRemainProcess() const { return false; }
    bool isHideMainWindow() const { return false; }
};
