#pragma once

#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"

#include <memory>

/// This process's connection to the cloud service: the channel and the named calls made over it. The service's
/// notices are not for a document process and are let go.
struct CloudLink
{
    std::shared_ptr<ZIPCClientChannel> channel = std::make_shared<ZIPCClientChannel>();
    ZIPCClient<ardo::lumo::lumoCobClient> calls{channel};

    /// Keeps \a link while its channel is good, else connects a new one; false, and \a link empty, when the service
    /// does not take the connection.
    static bool connect(std::unique_ptr<CloudLink> &link);
};
