#pragma once

#include "os/x11/windowid.h"

#include <QMap>
#include <QObject>

class ZDrovMainWindow;

/// One main window's end of the collaboration product's exchange: tells the cloud service when the window is
/// activated or about to go, and turns the service's action maps addressed to this window into commands for its
/// start page.
class ZDrovMainWindowTandriMsgProcessor : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovMainWindowTandriMsgProcessor(QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onNotifyActionsMapDefault(const QMap<QString, QString> &action);
    void onMainWindowAboutRemove(ZDrovMainWindow *window);

private:
    void _activeStateChanged();
    void _ensureWinId();
    void sendCoopStatus(int notifyType, bool active);

    os::WindowId m_winId = 0;
};

/// The command for the start page that an action map asks for; empty for a type that asks for none.
QString tandriActionCommand(const QMap<QString, QString> &action);
