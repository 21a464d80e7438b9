#pragma once

#include "os/descriptor.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// The pipe is a SOCK_SEQPACKET socket. A connection carries one request and its reply.
namespace zcrashdumper {

constexpr std::uint32_t MessageVersion = 1;
constexpr int MaxMessageSize = 2048;

enum class MessageType : std::uint32_t { Registration = 1, Ping = 2, Shutdown = 3 };

struct MessageHeader
{
    std::uint32_t version;
    std::uint32_t size;
    MessageType type;
};

struct Request
{
    MessageHeader header;
    /// Of a registration.
    std::uint32_t clientPid;
    std::uint32_t reserved[2];
};
static_assert(sizeof(Request) == 24);

struct RegistrationReply
{
    MessageHeader header;
    std::uint32_t accepted;
    std::uint32_t error;
    std::uint32_t serverPid;
    // Positions among the descriptors that come with the message.
    std::uint32_t serverProcess;
    std::uint32_t requestEvent;
    std::uint32_t completedEvent;
};
static_assert(sizeof(RegistrationReply) == 36);

struct Message
{
    QByteArray bytes;
    std::vector<os::Descriptor> descriptors;

    /// What the message is too short for is zero.
    template <typename Record>
    Record as() const
    {
        Record record{};
        std::copy_n(bytes.constData(), qMin<size_t>(bytes.size(), sizeof record), reinterpret_cast<char *>(&record));
        return record;
    }
};

/// Two auto-reset events: a client asks for a dump with the first and is answered with the second.
struct EventPair
{
    os::Descriptor request;
    os::Descriptor completed;
};

// All of these leave the reason for a failure in errno.

/// Listens under the name, unless a live process does so.
os::Descriptor createPipeInstance(const char *pipeName);
/// Connects to a pipe of this user. May be called from a signal handler.
os::Descriptor openPipe(const char *pipeName, bool waitWhileBusy);
/// 0 for another user's process.
int peerProcessId(int connection);
bool sendMessage(int connection, const void *data, size_t size, const std::vector<int> &descriptors = {});
bool receiveMessage(int connection, Message &message);

bool createEventPair(EventPair &events);
os::Descriptor openProcessHandle(int pid);

/// Logs what is wrong with it.
bool isHeaderValid(const MessageHeader &header);

} // namespace zcrashdumper
