#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace apache::thrift::async {
class TAsyncChannel;
}

/// Calls from the shell into one document process, over its connection or, in direct-call mode, as plain calls.
/// Each method takes the completion first, which may be empty, and then the arguments of the service method.
class ZDrovServicesCobClient
{
public:
    using Completion = std::function<void(ZDrovServicesCobClient *)>;
    using TextMap = std::map<std::string, std::string>;

    std::shared_ptr<apache::thrift::async::TAsyncChannel> getChannel() const;
    /// Whether the channel is open, for callers that do not want the channel's header.
    bool isGood() const;

    void drovJsapiPage(const Completion &done, int32_t command, int32_t id, int64_t wid);
    void ipcCall(const Completion &done, const std::string &method, const TextMap &arguments);
    void notifyAppcenterRunAppByCmdObj(const Completion &done, const TextMap &params);
    void notifySetPreviewMode(const Completion &done, bool preview);
    void queryDisableByIdMso(const Completion &done, const std::string &idMso);
};
