#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

/// The frameless modal dialog that holds the account module's login form while the shell waits for the user to sign
/// in. It cannot be closed until the user has signed in or skipped, or another shell of the user has finished the
/// forced login.
class ZForceLoginModalWidget : public QDialog
{
    Q_OBJECT

public:
    ZForceLoginModalWidget(QWidget *parent, QWidget *mainWindow);
    ~ZForceLoginModalWidget() override;

    /// Takes the form that the account module has put into the dialog, once.
    void initWebViewControl();

signals:
    void forceLoginCallbackFailed();
    void forceLoginCallbackStart();
    void forceLoginWinAboutToHide();
    void releaseLoginWin();
    void skipForceLogin();
    void hideMaskWidget();
    void showLoginWindow();
    void dealSyncFLoginTimeout(bool timedOut);

public slots:
    void onWebviewClosed(bool closed);
    void onWebviewMinimized();
    void onLoginStatusChanged();
    void onCloudSvrInitFinished();
    void onSkipForceLogin();
    void onCheckSkipLoginStateTimeout();
    void onCloseForceLoginWindow();
    void onSyncFLoginTimeout() {}
    void onLoginGuideClosed() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeAsSkipped();

    QWidget *m_webView = nullptr;
    bool m_dragging = false;
    QPoint m_lastCursorPos;
    bool m_allowClose = false;
    bool m_loginHandled = false;
    bool m_unused = false;
    QTimer m_checkSkipTimer;
    QPointer<QWidget> m_mainWindow;
};
