/*
 * Serves several client processes from a single poll loop. The first client is handed over at
 * construction, and others register over the listening socket and get the descriptors of their
 * event pair. A client that crashes signals its request event; the server then reads the crash
 * record from shared memory, writes the report, arranges the restart and signals completion. The
 * loop ends when the client list is empty, a shutdown is requested or polling fails.
 */
#include "dumpserver.h"

#include "crashreport.h"
#include "os/waitable.h"
#include "restart.h"
#include "zcrashdumper/common/objectnames.h"
#include "zcrashdumper/common/sharedrecords.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zcrashdumper;

namespace {

// A peer that connects and stays silent holds up the others for this long.
constexpr timeval RequestTimeout{5, 0};

Crash crashFrom(int pid, const ZCrashInfo &info)
{
    return {pid,
            info.threadId,
            info.exceptionAddress,
            info.moduleName.toString(),
            info.restart != 0,
            info.recoverDigit,
            {{"server", QString::number(getpid())},
             {"callfrom", QString::number(info.captureCode)},
             {"ct", QString::number(int(info.crashType))},
             {"stage", QString::number(info.processStage)},
             {"clientname", info.clientName.toString()},
             {"recentsandboxinfoname", info.sandboxName.toString()},
             {"recentsandboxinfotime", info.sandboxAge.toString()}}};
}

} // namespace

DumpServer::DumpServer(os::Descriptor pipe, Client first)
    : m_pipe(std::move(pipe))
    , m_ownProcess(openProcessHandle(getpid()))
{
    m_clients.push_back(std::move(first));
}

void DumpServer::run()
{
    while (!m_clients.empty() && !m_shuttingDown) {
        // Built anew for each round because clients come and go. Client i has its process at 2 * i
        // and its request event at 2 * i + 1, and the pipe comes last: with two clients it is
        // entry 4.
        std::vector<pollfd> awaited;
        for (const Client &client : m_clients) {
            awaited.push_back({client.process.get(), POLLIN, 0});
            awaited.push_back({client.events.request.get(), POLLIN, 0});
        }
        awaited.push_back({m_pipe.get(), POLLIN, 0});
        if (os::retryOnInterrupt([&] { return poll(awaited.data(), awaited.size(), os::Forever); }) < 0)
            return;

        // Goes backwards so that an erased client does not shift those still to be visited, whose
        // index must keep matching their entries in awaited. Of three clients, erasing index 1
        // moves only the one at index 2, which has had its turn.
        for (size_t index = m_clients.size(); index-- > 0;) {
            const bool ended = awaited[2 * index].revents;
            const bool crashed = awaited[2 * index + 1].revents;
            // The end of the process goes before its request: once it is gone, there is no memory
            // left to report on.
            if (ended)
                m_clients.erase(m_clients.begin() + index);
            else if (crashed)
                dump(m_clients[index]);
        }
        // Comes after the loop above, because a registration adds a client that has no entries in
        // awaited.
        if (awaited.back().revents)
            answerRequest();
    }
}

void DumpServer::answerRequest()
{
    const os::Descriptor connection(accept4(m_pipe.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection || !peerProcessId(connection.get()))
        return;
    setsockopt(connection.get(), SOL_SOCKET, SO_RCVTIMEO, &RequestTimeout, sizeof RequestTimeout);
    Message message;
    // The size has to match before the bytes may be taken as a Request.
    if (!receiveMessage(connection.get(), message) || message.bytes.size() != sizeof(Request))
        return;
    const auto request = message.as<Request>();
    if (!isHeaderValid(request.header))
        return;

    const MessageHeader acknowledgement{MessageVersion, sizeof(MessageHeader), request.header.type};
    switch (request.header.type) {
    case MessageType::Registration:
        answerRegistration(connection.get(), int(request.clientPid));
        break;
    case MessageType::Shutdown:
        // Only sets the flag: the request is still acknowledged below, and run() leaves its loop
        // at the next check.
        m_shuttingDown = true;
        [[fallthrough]];
    case MessageType::Ping:
        sendMessage(connection.get(), &acknowledgement, sizeof acknowledgement);
        break;
    }
}

void DumpServer::answerRegistration(int connection, int claimedPid)
{
    RegistrationReply reply{
        {MessageVersion, sizeof reply, MessageType::Registration}, 0, 0, std::uint32_t(getpid()), 0, 1, 2};
    // A process can register only itself: the pid in the request must equal the one that the
    // socket reports for its peer.
    Client client{claimedPid, openProcessHandle(claimedPid), {}};
    if (claimedPid != peerProcessId(connection))
        reply.error = EACCES;
    else if (!client.process || !createEventPair(client.events))
        reply.error = errno;
    else
        reply.accepted = 1;

    if (!reply.accepted) {
        sendMessage(connection, &reply, sizeof reply);
    } else if (sendMessage(connection, &reply, sizeof reply,
                           {m_ownProcess.get(), client.events.request.get(), client.events.completed.get()})) {
        // The client is kept only once the reply has gone out, and the move has to follow the
        // send, which still uses its descriptors.
        m_clients.push_back(std::move(client));
    }
}

void DumpServer::dump(const Client &client)
{
    // Takes the request off the event. Left there, it would wake the next poll at once.
    eventfd_t count = 0;
    eventfd_read(client.events.request.get(), &count);
    const ZScopedShareMemoryCrashInfo shared(crashInfoName(client.pid));
    // Without an address, the client has stopped waiting and starts a dumper of its own.
    if (const ZCrashInfo *info = shared.view(); info && info->exceptionAddress) {
        const Crash crash = crashFrom(client.pid, *info);
        writeCrashReport(crash);
        scheduleRestart(crash);
    }
    // Signalled whether or not a report was written, so that a waiting client is released. It must
    // stay last: the report needs the memory of a process that is still waiting.
    eventfd_write(client.events.completed.get(), 1);
}
