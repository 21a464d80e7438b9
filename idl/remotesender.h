#pragma once

#include "dozovov/ipc/zipcchannel.h"

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace idl {

// Sends the calls of a generated client over a channel. A call's completion runs with its reply, once it is read; the
// failure set before the call hears why the reply could not be read. Kept beside the services' code, which alone
// includes it, so that the shell never compiles a generated client.
template <typename Generated>
class RemoteSender
{
public:
    using Failure = std::function<void(const char *reason)>;

    explicit RemoteSender(std::shared_ptr<ZIPCChannel> channel)
        : m_client(std::move(channel))
    {
    }

    // The failure goes with the next call sent, and with that call alone.
    void setNextFailure(Failure failure) { m_failure = std::move(failure); }

    template <typename Send, typename Receive, typename Completion, typename... Arguments>
    void send(Send call, Receive receive, Completion completion, const Arguments &...arguments)
    {
        auto onReply = [receive, completion = std::move(completion),
                        failure = std::exchange(m_failure, {})](Generated *answered) {
            if constexpr (std::is_invocable_v<Completion>) {
                if (reads(failure, [&] { (answered->*receive)(); }))
                    completion();
            } else {
                decltype(read(*answered, receive)) value{};
                if (reads(failure, [&] { value = read(*answered, receive); }))
                    completion(value);
            }
        };
        (m_client.*call)(std::move(onReply), arguments...);
    }

    // A one-way call has no reply to wait for; its completion runs once it is sent.
    template <typename Send, typename... Arguments>
    void post(Send call, std::function<void()> done, const Arguments &...arguments)
    {
        (m_client.*call)(
            [done = std::move(done)](Generated *) {
                if (done)
                    done();
            },
            arguments...);
    }

private:
    template <typename Reading>
    static bool reads(const Failure &failure, Reading reading)
    {
        try {
            reading();
            return true;
        } catch (const std::exception &error) {
            if (failure)
                failure(error.what());
            return false;
        }
    }

    // The generated readers return numbers, and fill in texts, maps and records.
    template <typename Value>
    static Value read(Generated &client, Value (Generated::*receive)())
    {
        return (client.*receive)();
    }

    template <typename Value>
    static Value read(Generated &client, void (Generated::*receive)(Value &))
    {
        Value value;
        (client.*receive)(value);
        return value;
    }

    ZIPCClient<Generated> m_client;
    Failure m_failure;
};

} // namespace idl
