/*
 * Carries the client's requests to the server over a named pipe, with a new connection for each.
 * Ping, registration and shutdown share one helper that builds the request and logs the failure;
 * below it, the reply is received and its header and size are checked before anything else is read
 * from it. A registration reply also brings descriptors, which are handed over to the caller.
 */
#include "zcrashdumpermessage.h"

#include "zcrashdumper/common/clientlog.h"

#include <unistd.h>

namespace zcrashdumper {
namespace {

bool ask(const char *pipeName, MessageType type, Message &reply, const char *failure)
{
    // Only a registration names its sender; the other requests carry pid 0.
    const std::uint32_t pid = type == MessageType::Registration ? getpid() : 0;
    if (sendMessageToServerAndWaitReply(pipeName, {{MessageVersion, sizeof(Request), type}, pid, {}}, reply))
        return true;
    CLIENT_LOG(Error, "%s", failure);
    return false;
}

} // namespace

os::Descriptor connectToServer(const char *pipeName)
{
    os::Descriptor connection = openPipe(pipeName, true);
    if (!connection)
        CLIENT_LOG(Error, "open pipe failed, error=%u", errno);
    return connection;
}

bool sendMessageToServerAndWaitReply(const char *pipeName, const Request &request, Message &reply)
{
    const os::Descriptor connection = connectToServer(pipeName);
    if (!connection)
        return false;
    if (!sendMessage(connection.get(), &request, sizeof request) || !receiveMessage(connection.get(), reply)) {
        CLIENT_LOG(Error, "TransactNamedPipe failed, error=%d, bytesRead=%u", errno, reply.bytes.size());
        return false;
    }
    const auto header = reply.as<MessageHeader>();
    if (!isHeaderValid(header)) {
        CLIENT_LOG(Error, "invalid header");
        return false;
    }
    // Refuses a reply that was cut short or has extra bytes: if the header says 40 and 32 bytes
    // arrived, nothing of the body is used.
    if (int(header.size) != reply.bytes.size()) {
        CLIENT_LOG(Error, "read wrong size. expecting %u bytes, but got %u bytes", header.size, reply.bytes.size());
        return false;
    }
    return true;
}

bool sendPingToServer(const char *pipeName)
{
    Message reply;
    return ask(pipeName, MessageType::Ping, reply, "ping to server failed");
}

bool sendRegistrationToServer(const char *pipeName, Registration &registration)
{
    // Cleared first, so that after a failure serverPid is 0 and callers can tell silence from a
    // refusal.
    registration = {};
    Message message;
    if (!ask(pipeName, MessageType::Registration, message, "register to server failed"))
        return false;
    // The reply names its descriptors by position in the message. With three received, positions 0
    // to 2 are valid and 3 gives an empty descriptor. Each can be taken only once, since it is
    // moved out.
    const auto take = [&](std::uint32_t position) {
        return position < message.descriptors.size() ? std::move(message.descriptors[position]) : os::Descriptor();
    };
    const auto reply = message.as<RegistrationReply>();
    // Only the lowest byte of accepted counts.
    registration = {std::uint8_t(reply.accepted) != 0,
                    reply.error,
                    int(reply.serverPid),
                    take(reply.serverProcess),
                    {take(reply.requestEvent), take(reply.completedEvent)}};
    return true;
}

bool sendShutdownServer(const char *pipeName)
{
    Message reply;
    return ask(pipeName, MessageType::Shutdown, reply, "shutdown server failed");
}

bool isServerPipeAvailable(const char *pipeName)
{
    // EAGAIN counts as available: the pipe exists but cannot be opened at this moment. A
    // connection that does open is closed again at once.
    return openPipe(pipeName, false) || errno == EAGAIN;
}

} // namespace zcrashdumper
