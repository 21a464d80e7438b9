#pragma once

#include <QObject>

class ZDrovSubPage;
class ZDrovTabBar;

/// Makes the buttons that a company has configured for the tab bar, and asks the bar to place them.
class ZCompanyTabButtonCtrl : public QObject
{
    Q_OBJECT

public:
    ZCompanyTabButtonCtrl(ZDrovTabBar *hostTabBar, QObject *parent);

    /// Makes the buttons now, or once the account's information is ready.
    void init(const QString &source);
    void notifyPageAdded(ZDrovSubPage *subPage);
    void notifyPageRemoved(ZDrovSubPage *subPage);

signals:
    void sig_requestInsertButton(QWidget *button, int index);
    void sig_requestRemoveButton(QWidget *button);
};
