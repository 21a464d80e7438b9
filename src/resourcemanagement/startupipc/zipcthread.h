#pragma once

#include "os/descriptor.h"

#include <QRunnable>

class ZIPCCallDispatcher;

/// Serves one connection of a ZIpcServer: reads the request, writes the reply and waits for the peer to hang up.
class ZIpcThread : public QRunnable
{
public:
    /// Takes over the connected socket's descriptor.
    ZIpcThread(quintptr socketDescriptor, ZIPCCallDispatcher *dispatcher);

    void run() override;

private:
    os::Descriptor m_socket;
    ZIPCCallDispatcher *const m_dispatcher;
};
