#pragma once

#include "dozovov/ipc/zchannelnotifyhandler.h"

#include <QObject>

#include <memory>

class ZIPCClientChannel;

/// The connection to an exam host, which drives the open documents over it.
class ZArdoExamClientProcess : public QObject
{
    Q_OBJECT

public:
    explicit ZArdoExamClientProcess(QObject *parent = nullptr);

    /// Does nothing unless a host runs and is not connected yet. A failed attempt is not repeated.
    void connectToServer();

signals:
    void sigNotifyApplicationQuit();
    void sigConnected();
    void sigDisconnected();
    void sigConnectingError(LocalSocketError error);

private slots:
    void onConnected();

private:
    std::shared_ptr<ZIPCClientChannel> m_channel;
};
