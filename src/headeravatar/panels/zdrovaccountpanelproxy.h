#pragma once

#include "zdrovexport.h"

#include <QObject>
#include <QPointer>

class QWidget;

/// The only way to the account panel, which the account-panel module makes. The module is loaded at the first show;
/// the panel's signals reach the proxy's, so that the shell can connect to them before. Without the module every
/// call does nothing.
class ZDROV_EXPORT ZDrovAccountPanelProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovAccountPanelProxy *getInstance();
    ~ZDrovAccountPanelProxy() override;

    void showAccountPanel(QWidget *anchor, const QString &source);
    void hideAccountPanel();
    void resetPanelParent(QWidget *parent);
    void notifyCloudStorageSpaceUpdate(quint64 used, quint64 total);
    void notifyCompanyIntroEntrancePolicy(const QString &first, const QString &second);
    void notifyCompanyManageEntrancePolicy(bool enabled);
    bool isInited() const;

public slots:
    void term();

signals:
    void sigAccountPanelShow(const QString &source);
    void sigAccountPanelHide(const QString &source);

private:
    explicit ZDrovAccountPanelProxy(QObject *parent);

    void init();
    void createAccountPanelImpl();
    void deleteAccountPanelImpl();

    bool m_initialized = false;
    QPointer<QObject> m_panel;
};
