#pragma once

#include <QRunnable>

class ZIPCCallDispatcher;

/// Serves one connection of a ZIpcServer: reads the request, writes the reply and waits for the peer to hang up.
class ZIpcThread : public QRunnable
{
public:
    ZIpcThread(quintptr socketDescriptor, ZIPCCallDispatcher *dispatcher);

    void run() override;

private:
    const quintptr m_socketDescriptor;
    ZIPCCallDispatcher *const m_dispatcher;
};
