/*
 * Opens this process's connection to the cloud service over a local socket, or keeps the one it
 * has. A small processor on the channel receives the service's events and passes on only the
 * change of login, through the event loop.
 */
#include "cloudlink.h"

#include "dozovov/ipc/zipcprocessor.h"
#include "os/paths.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <string>

using namespace ardo::lumo;

namespace {

constexpr int ConnectMs = 200;
constexpr char LoginChanged[] = "loginChanged";

class LoginEvents : public lumoclientCobSvIf
{
public:
    explicit LoginEvents(std::function<void()> loginChanged)
        : m_loginChanged(std::move(loginChanged))
    {
    }

    void event(std::function<void()> cob, const std::string &name, const std::string &, const std::string &) override
    {
        // Completes the event before it is handled, so the completion does not depend on the
        // handler.
        cob();
        // Run afresh from the event loop: what it does may make calls over this channel.
        if (name == LoginChanged && m_loginChanged)
            QTimer::singleShot(0, QCoreApplication::instance(), m_loginChanged);
    }

private:
    const std::function<void()> m_loginChanged;
};

} // namespace

bool CloudLink::connect(std::unique_ptr<CloudLink> &link, std::function<void()> loginChanged)
{
    // The link in use keeps the handler it was made with; the loginChanged passed now is dropped.
    if (link && link->channel->good())
        return true;
    link = std::make_unique<CloudLink>();
    // Set before connecting, so that an event that arrives right after the connection finds its
    // receiver.
    link->channel->setServiceProcessor(
        ZIPCProcessor::create<lumoclientAsyncProcessor>(std::make_shared<LoginEvents>(std::move(loginChanged))));
    if (link->channel->connectToPath(socketPath(), ConnectMs))
        return true;
    link.reset();
    return false;
}

QString CloudLink::socketPath()
{
    return os::runtimeDir() + QStringLiteral("/cloudservice.socket");
}
