#pragma once

#include "dozovov/ipc/zipcchannel.h"
#include "dozovov/ipc/zipcclientchannel.h"
#include "idl/lumo.h"
#include "idl/lumoclient.h"

#include <functional>
#include <memory>

/// This process's connection to the cloud service: the channel and the named calls made over it. Of the service's
/// notices a document process hears only that the login changed; the rest are let go.
struct CloudLink
{
    std::shared_ptr<ZIPCClientChannel> channel = std::make_shared<ZIPCClientChannel>();
    ZIPCClient<ardo::lumo::lumoCobClient> calls{channel};

    /// Keeps \a link while its channel is good, else connects a new one; false, and \a link empty, when the service
    /// does not take the connection. \a loginChanged runs from the event loop whenever the service tells a new login
    /// on the new connection, as a sign-in or a sign-out.
    static bool connect(std::unique_ptr<CloudLink> &link, std::function<void()> loginChanged = {});
    /// Where the service listens.
    static QString socketPath();
};
