#pragma once

#include "zcrashdumper/common/pipe.h"

// The client's requests to the server. They wait without limit and log their failures.
namespace zcrashdumper {

struct Registration
{
    bool accepted = false;
    std::uint32_t error = 0;
    /// 0 when no server answered.
    int serverPid = 0;
    os::Descriptor serverProcess;
    EventPair events;
};

os::Descriptor connectToServer(const char *pipeName);
bool sendMessageToServerAndWaitReply(const char *pipeName, const Request &request, Message &reply);

// True on a valid reply, be it a refusal.
bool sendPingToServer(const char *pipeName);
bool sendRegistrationToServer(const char *pipeName, Registration &registration);
bool sendShutdownServer(const char *pipeName);

/// May be called from a signal handler.
bool isServerPipeAvailable(const char *pipeName);

} // namespace zcrashdumper
