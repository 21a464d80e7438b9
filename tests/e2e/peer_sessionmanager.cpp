// A desktop's session manager, as far as a program meets it when the session ends. It writes its address first, for
// SESSION_MANAGER, then "registered" as each program joins. Each line "end STYLE" on its input asks every program to
// save before the session ends, with the interaction style STYLE (0 none, 1 errors, 2 any): when one calls the end
// off, it tells them all so and writes "cancelled"; otherwise it tells them to die and writes "ended" once all are
// gone.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One poll loop serves the input, the ICE listeners and the accepted connections.
// IceProcessMessages turns a program's messages into calls of the callbacks that newClient
// installed, and these only answer the program or set flags in clients and cancelled. After each
// round of input the loop compares those flags with the stage and moves on when every program has
// done its part. It all happens in one thread, so the shared state needs no lock.
constexpr int ErrorLength = 256;
constexpr int PollMs = 100;

// An entry stays in the map after its program has left; gone then makes the loop skip it and lets
// all() count it as done.
struct Client
{
    bool saved = false;
    bool gone = false;
};

// "end" leads from Running to Saving. From there a cancelled end goes back to Running, and another
// goes to Dying until all are gone, then to Running.
enum class Stage { Running, Saving, Dying };

std::map<SmsConn, Client> clients;
bool cancelled = false;
int clientsMade = 0;

void say(const char *line)
{
    std::puts(line);
    std::fflush(stdout);
}

Bool admitLocalPrograms(char *)
{
    return True;
}

Status registerClient(SmsConn connection, SmPointer, char *previousId)
{
    char id[64];
    // The counter keeps the ids distinct: the first is "1sessionpeer" followed by 00000000000001,
    // 26 characters.
    std::snprintf(id, sizeof id, "1sessionpeer%014d", ++clientsMade);
    SmsRegisterClientReply(connection, id);
    // The callback owns this string, which is null for a program that names no earlier session;
    // free accepts that.
    std::free(previousId);
    // One that joins while the others save has not been asked.
    clients[connection].saved = true;
    say("registered");
    return 1;
}

// Granted at once and without a queue, so several programs may be asking their users at the same
// time.
void grantInteraction(SmsConn connection, SmPointer, int)
{
    SmsInteract(connection);
}

void interactionDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    // One cancel holds for the whole round: a later program that finishes with False does not undo
    // it.
    cancelled = cancelled || cancelShutdown;
}

// A program's own request for a save is ignored; rounds start from the input alone.
void saveRequested(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void secondPhase(SmsConn connection, SmPointer)
{
    SmsSaveYourselfPhase2(connection);
}

void saved(SmsConn connection, SmPointer, Bool)
{
    // The unnamed last argument tells whether the save succeeded; a failed one counts as answered
    // too, so it does not hold up the end.
    clients[connection].saved = true;
}

void closed(SmsConn connection, SmPointer, int count, char **reasons)
{
    SmFreeReasons(count, reasons);
    // Only marked here; the ICE connection stays in the poll list until reading from it fails.
    clients[connection].gone = true;
}

void setProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    // The callback owns the properties as well as the array that holds them, and keeps neither.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn connection, SmPointer)
{
    // An empty answer, so that a program waiting for its properties can go on.
    SmsReturnProperties(connection, 0, nullptr);
}

Status newClient(SmsConn, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    // Each callback set here needs its bit in the mask above, which tells the library which ones
    // are filled in.
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = grantInteraction;
    callbacks->interact_done.callback = interactionDone;
    callbacks->save_yourself_request.callback = saveRequested;
    callbacks->save_yourself_phase2_request.callback = secondPhase;
    callbacks->save_yourself_done.callback = saved;
    callbacks->close_connection.callback = closed;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// A program that ends without a word is gone as well.
void ignoreBrokenConnection(IceConn) {}

// The member pointer picks the flag to test. With no clients the answer is true, so an "end" then
// passes through Saving and Dying in one turn of the loop and writes "ended" at once.
bool all(bool Client::*state)
{
    for (const auto &[connection, client] : clients) {
        if (!(client.*state) && !client.gone)
            return false;
    }
    return true;
}

} // namespace

int main()
{
    // Without a handler of its own, the library's default one would end this process when a
    // connection breaks.
    IceSetIOErrorHandler(ignoreBrokenConnection);
    char error[ErrorLength];
    int listenerCount = 0;
    IceListenObj *listeners = nullptr;
    if (!SmsInitialize("sessionpeer", "1", newClient, nullptr, admitLocalPrograms, ErrorLength, error)
        || !IceListenForConnections(&listenerCount, &listeners, ErrorLength, error)) {
        std::fprintf(stderr, "%s\n", error);
        return 1;
    }
    for (int i = 0; i < listenerCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], admitLocalPrograms);
    char *address = IceComposeNetworkIdList(listenerCount, listeners);
    say(address);
    std::free(address);

    std::vector<IceConn> connections;
    Stage stage = Stage::Running;
    for (;;) {
        // Slot 0 is the input, then come the listeners, then the connections: with 2 listeners,
        // the first connection is at index 3. The list is built anew on each turn because
        // connections come and go.
        std::vector<pollfd> watched{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < listenerCount; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections)
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        ::poll(watched.data(), watched.size(), PollMs);

        if (watched[0].revents & (POLLIN | POLLHUP)) {
            char line[64];
            // The end of the input ends the session manager.
            if (!std::fgets(line, sizeof line, stdin))
                return 0;
            int style = SmInteractStyleNone;
            // A line without a number after "end" is ignored.
            if (std::sscanf(line, "end %d", &style) == 1) {
                // Both the cancel and the saved flags of an earlier round are cleared, or this
                // round would be decided before anyone had answered.
                cancelled = false;
                for (auto &[connection, client] : clients) {
                    client.saved = false;
                    if (!client.gone)
                        SmsSaveYourself(connection, SmSaveBoth, True, style, False);
                }
                stage = Stage::Saving;
            }
        }
        for (int i = 0; i < listenerCount; ++i) {
            if (!(watched[1 + i].revents & POLLIN))
                continue;
            IceAcceptStatus accepted;
            if (IceConn connection = IceAcceptConnection(listeners[i], &accepted)) {
                IceConnectStatus status;
                // The handshake is finished here, and the rest of the loop waits for it; only an
                // accepted connection joins the list.
                while ((status = IceConnectionStatus(connection)) == IceConnectPending)
                    IceProcessMessages(connection, nullptr, nullptr);
                if (status == IceConnectAccepted)
                    connections.push_back(connection);
                else
                    IceCloseConnection(connection);
            }
        }
        for (size_t i = 0; i < connections.size(); ++i) {
            // Messages are read only when the poll reported something, since reading blocks
            // otherwise.
            if ((watched[1 + listenerCount + i].revents & (POLLIN | POLLHUP))
                && IceProcessMessages(connections[i], nullptr, nullptr) == IceProcessMessagesIOError) {
                // Catches a program that broke off without closing its session. This comes before
                // the close below, which invalidates the pointer compared here.
                for (auto &[connection, client] : clients) {
                    if (SmsGetIceConnection(connection) == connections[i])
                        client.gone = true;
                }
                IceCloseConnection(connections[i]);
                connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
                // Erasing shifts the later connections against their poll slots, so the loop
                // stops; what is still unread is reported by the next poll.
                break;
            }
        }

        // A cancel is not passed on until everyone has answered: if the second of three programs
        // calls the end off, the third's save is still awaited, then all three are told.
        if (stage == Stage::Saving && all(&Client::saved)) {
            for (auto &[connection, client] : clients) {
                if (client.gone)
                    continue;
                if (cancelled)
                    SmsShutdownCancelled(connection);
                else
                    SmsDie(connection);
            }
            if (cancelled)
                say("cancelled");
            stage = cancelled ? Stage::Running : Stage::Dying;
        }
        // Tested after the stage may have changed above, so a round whose programs have all left
        // ends in the same turn.
        if (stage == Stage::Dying && all(&Client::gone)) {
            say("ended");
            stage = Stage::Running;
        }
    }
}
