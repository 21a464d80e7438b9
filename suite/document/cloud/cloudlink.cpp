#include "cloudlink.h"

#include "dozovov/ipc/zipcprocessor.h"
#include "os/paths.h"

#include <functional>
#include <string>

using namespace ardo::lumo;

namespace {

constexpr int ConnectMs = 200;

class IgnoredEvents : public lumoclientCobSvIf
{
public:
    void event(std::function<void()> cob, const std::string &, const std::string &, const std::string &) override
    {
        cob();
    }
};

} // namespace

bool CloudLink::connect(std::unique_ptr<CloudLink> &link)
{
    if (link && link->channel->good())
        return true;
    link = std::make_unique<CloudLink>();
    link->channel->setServiceProcessor(
        ZIPCProcessor::create<lumoclientAsyncProcessor>(std::make_shared<IgnoredEvents>()));
    if (link->channel->connectToPath(os::runtimeDir() + QStringLiteral("/cloudservice.socket"), ConnectMs))
        return true;
    link.reset();
    return false;
}
