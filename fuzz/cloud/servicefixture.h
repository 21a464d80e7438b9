#pragma once

#include "os/localsocket.h"

#include <QString>

#include <memory>
#include <string>

class CloudService;

namespace fuzz {

class Sandbox;

/// The cloud service, run in the harness's process over a store of its own in the sandbox: an account is signed in
/// that holds a shared file and two messages. A client stays connected, so that the service never quits for want of
/// clients.
class CloudServiceFixture
{
public:
    static const std::string Account;
    static const std::string Password;

    explicit CloudServiceFixture(const Sandbox &sandbox);
    ~CloudServiceFixture();

    CloudService &service() { return *m_service; }
    /// Another service in place of this one, over the same store, as the next client's need starts one.
    void restart();
    /// Reads what the service has sent the client that it keeps, so that its events do not pile up.
    void drainKeeper();
    /// Signs the account in again when an input has signed it out, so that each input finds it signed in.
    void restoreLogin();

    static QString socketPath();

private:
    std::unique_ptr<CloudService> m_service;
    os::LocalSocket m_keeper;
};

} // namespace fuzz
