#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ZIPCChannel;
class ZIPCProcessor;

namespace ardo::zdrov {
class FileItem;
class zdrovservicesCobSvIf;
} // namespace ardo::zdrov

/// A file as the document-process service carries it, in plain types: the fields of its FileItem.
struct ZDrovServicesFile
{
    int32_t id = 0;
    std::string file;
    bool bEnableMacros = false;
    std::map<std::string, std::string> extraParam;
};

/// Calls into the peer at the other end of a channel, through the service's own interface: each call is sent, and its
/// completion runs with the reply, from the event loop.
class IZDrovServicesRemote
{
public:
    /// Hears why a call's reply could not be read.
    using Failure = std::function<void(const char *reason)>;

    virtual ~IZDrovServicesRemote() = default;

    virtual ardo::zdrov::zdrovservicesCobSvIf &calls() = 0;
    /// Whom the next call tells, instead of its completion, when its reply cannot be read.
    virtual void setFailure(Failure failure) = 0;
};

/// What the shell needs of the document-process service's generated code. That code is a library of its own, which a
/// start to the start page does not need: the shell loads it when a document process first connects, resolves
/// ZDrovServicesCodeEntry in it and calls it. The programs that speak the service all the time link it instead.
class IZDrovServicesCode
{
public:
    /// Reads the calls of one peer and hands them to \a handler.
    virtual std::shared_ptr<ZIPCProcessor>
    createProcessor(std::shared_ptr<ardo::zdrov::zdrovservicesCobSvIf> handler) = 0;
    virtual std::shared_ptr<IZDrovServicesRemote> createRemote(std::shared_ptr<ZIPCChannel> channel) = 0;
    /// The service's records of these files, which only its own code can make and destroy.
    virtual std::shared_ptr<const std::vector<ardo::zdrov::FileItem>>
    createFileItems(const std::vector<ZDrovServicesFile> &files) = 0;

protected:
    ~IZDrovServicesCode() = default;
};

constexpr char ZDrovServicesCodeEntry[] = "zdrovservicesCode";

extern "C" IZDrovServicesCode *zdrovservicesCode();
