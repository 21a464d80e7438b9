#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class ZDrovCloseHandlerMonitorItemBase;

/// The shell's door to the module with the force-close dialog. It loads the module at the first call; without the
/// module every call does nothing and answers null or false.
class ZDrovCloseErrorQueryFoceCloseDlgProxy : public QObject
{
    Q_OBJECT

public:
    /// Null once the application object is gone.
    static ZDrovCloseErrorQueryFoceCloseDlgProxy *instance();

    void init();

    /// The dialog has the signal finished(int), whose result is QDialog::Accepted when the user wants to force.
    QWidget *createDlg(QWidget *parent, ZDrovCloseHandlerMonitorItemBase *item);
    void showDlg(QWidget *dialog);
    void closeDlg(QWidget *dialog);
    ZDrovCloseHandlerMonitorItemBase *getItem(QWidget *dialog);
    /// True when the module has run the dialog itself.
    bool execHideMainWindow(QWidget *dialog, QObject *closeHandler);
    /// True when the module takes over what happens to the handler.
    bool filterCloseHandler(QObject *closeHandler, int result);
    void dumpReport();

    void setForceCloseClicked(bool clicked);

protected slots:
    void term();

private:
    explicit ZDrovCloseErrorQueryFoceCloseDlgProxy(QObject *parent);

    template <typename... Arguments>
    void call(const char *method, const Arguments &...arguments);
    template <typename... Arguments>
    bool ask(const char *method, const Arguments &...arguments);

    QPointer<QObject> m_manager;
    bool m_isInit = false;
};
