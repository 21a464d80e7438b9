#pragma once

#include <QObject>
#include <QPointer>

class ZDrovSubPage;
class ZDrovTabBar;

/// Connects a tab bar to the company-button plug-in: tells it of logins and pages, and passes on its requests to
/// place or take away its buttons.
class ZCompanyTabButtonCtrl : public QObject
{
    Q_OBJECT

public:
    ZCompanyTabButtonCtrl(ZDrovTabBar *hostTabBar, QObject *parent);

    /// Tells the plug-in of the account now, or once the account's information is ready.
    void init(const QString &source);
    void notifyPageAdded(ZDrovSubPage *subPage);
    void notifyPageRemoved(ZDrovSubPage *subPage);

signals:
    void sig_requestInsertButton(QWidget *button, int index);
    void sig_requestRemoveButton(QWidget *button);

private slots:
    void onLoginStatusChanged();
    void onRequestInsertButton(QWidget *hostTabBar, QWidget *button, int index);
    void onRequestRemoveButton(QWidget *hostTabBar, QWidget *button);

private:
    QPointer<QWidget> m_hostTabBar;
    /// The account last told to the plug-in.
    QString m_accountKey;
};

// The account as the company buttons see it; empty or false without the account SDK or an account. The bars
// have answers of their own under these names that differ for accounts of no company.
namespace companytab {
QString currentUserId();
QString currentCompanyId();
QString companyAccountKey();
bool isAccountSwitching();
bool isNonCompanyAccountAllowed();
bool isCompanyPlexaButtonEnabled();
} // namespace companytab
