#pragma once

#include <QMap>
#include <QObject>
#include <QVariantMap>

namespace zmultinetwork {

/// Takes the shell's part in a switch between the public and the company network: the account service's request for
/// its login window, and the restart that the recent-file service announces.
class ZNetworkSwitchManager : public QObject
{
    Q_OBJECT

public:
    static ZNetworkSwitchManager *instance();

    void setActionNetworkSwitchProperty();
    void onShowLoginWindow(const QVariantMap &parameters);
    void startProcess();

public slots:
    void slotNotifyActionsMapDefault(const QMap<QString, QString> &action);

private:
    ZNetworkSwitchManager();

    void registerShowLoginWindow();
};

} // namespace zmultinetwork
