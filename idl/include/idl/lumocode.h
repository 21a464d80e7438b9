#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QVariant;
class ZIPCChannel;
class ZIPCProcessor;

namespace ardo::lumo {
class lumoCobSvIf;
class lumoclientCobSvIf;
} // namespace ardo::lumo

/// Calls into the peer at the other end of a channel, through one of the cloud service's interfaces: each call is
/// sent, and its completion runs with the reply, from the event loop.
template <typename Interface>
class IZLumoRemote
{
public:
    /// Hears why a call's reply could not be read.
    using Failure = std::function<void(const char *reason)>;

    virtual ~IZLumoRemote() = default;

    virtual Interface &calls() = 0;
    /// Whom the next call tells, instead of its completion, when its reply cannot be read.
    virtual void setFailure(Failure failure) = 0;
};

/// What the shell needs of the cloud service's generated code: the two services and the records' encoding by type
/// name. That code is a library of its own, which a start does not need: the shell loads it when it first connects to
/// the service, resolves LumoCodeEntry in it and calls it. The cloud service links it instead.
class IZLumoCode
{
public:
    /// Registers every record with the meta-type system, under its qualified and its unqualified name, so that
    /// records can be made by name. Done once.
    virtual void registerRecordTypes() = 0;
    /// Encodes \a record, an object of the record named \a typeName ("LumoIpcArg"), with the compact protocol. False
    /// for a name that is no record.
    virtual bool encodeRecord(const std::string &typeName, const void *record, std::string &bytes) = 0;
    /// Decodes into \a record, an object of that record. False, with \a error set, for a name that is no record or for
    /// bytes that are not such a record within the channels' limits; the record is then partly filled.
    virtual bool decodeRecord(const std::string &typeName, const std::string &bytes, void *record,
                              std::string &error) = 0;

    /// The arguments of the signal whose parameters have the meta-types \a parameterTypes, from an event's payload of
    /// the record \a typeName: the record itself, a text ("std::string", the UTF-8 bytes without a record), or a record
    /// of plain values (StringListArg, StringMapArg, CloudItemListArg, RepairStatusArg) for the signal's own types.
    /// False, with \a error set, when the payload does not fit the signal.
    virtual bool eventArguments(const std::string &typeName, const std::string &payload,
                                const std::vector<int> &parameterTypes, std::vector<QVariant> &arguments,
                                std::string &error) = 0;

    /// The shell's side: serves the service's events and calls the service.
    virtual std::shared_ptr<ZIPCProcessor>
    createClientProcessor(std::shared_ptr<ardo::lumo::lumoclientCobSvIf> handler) = 0;
    virtual std::shared_ptr<IZLumoRemote<ardo::lumo::lumoCobSvIf>>
    createRemote(std::shared_ptr<ZIPCChannel> channel) = 0;

    /// The service's side: serves the calls and sends events to a client.
    virtual std::shared_ptr<ZIPCProcessor> createServiceProcessor(std::shared_ptr<ardo::lumo::lumoCobSvIf> handler) = 0;
    virtual std::shared_ptr<IZLumoRemote<ardo::lumo::lumoclientCobSvIf>>
    createClientRemote(std::shared_ptr<ZIPCChannel> channel) = 0;

protected:
    ~IZLumoCode() = default;
};

constexpr char LumoCodeEntry[] = "lumoCode";

/// The login that a sign-out names to end only the login that the last sign-in on its own connection made, and only
/// while that login is current: a sign-in given up is undone so, and a later sign-in in another shell stays.
constexpr int64_t LumoOwnSignInLogin = -1;

/// The notice with which the service tells its clients, just before it ends its connections, that it ends because it
/// was asked to (its `quit`, "exitLumoTray", SIGTERM or SIGINT) or had no client for a while: a shell does not start
/// it again of its own accord, as it does a service that went without one.
constexpr char LumoEndingNotice[] = "lumoEnding";

extern "C" IZLumoCode *lumoCode();
