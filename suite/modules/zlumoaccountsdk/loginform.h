#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in form of the account module. The shell finds it by its object name inside the dialog that it hands over,
// and connects to its signals and slots by name. In that frameless dialog, its parent, the form draws its own caption;
// made without a parent, it is a window of its own, whose caption is the window manager's frame.
class LoginForm : public QWidget
{
    Q_OBJECT

public:
    explicit LoginForm(QWidget *parent = nullptr);

    QString account() const;
    QString password() const;
    bool keepSignedIn() const;

    /// Keeps the form open with the reason.
    void showError(const QString &text);
    /// While busy, Sign in waits and the form says that it is signing in.
    void setBusy(bool busy);

signals:
    void signInRequested();
    void skipForceLogin();
    void willMinimized();
    void willClosed(bool closed);

public slots:
    void onForceLoginCallbackFailed();
    void onForceLoginCallbackStart();
    void onBeforeForceLoginWinHide();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_account;
    QLineEdit *m_password;
    QCheckBox *m_keepSignedIn;
    QPushButton *m_signIn;
    QLabel *m_error;
    QLabel *m_wait;
};
