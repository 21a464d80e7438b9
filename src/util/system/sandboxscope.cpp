#include "sandboxscope.h"

#include "os/programs.h"

namespace zrtlite::sandbox {
namespace {

ISandboxManager *findManager()
{
    using Getter = ISandboxManager *(*)();
    const auto getter = reinterpret_cast<Getter>(os::resolveInLoadedLibrary("zsandbox", "GetSandboxManager"));
    return getter ? getter() : nullptr;
}

ISandboxManager *cachedManager()
{
    static ISandboxManager *const manager = findManager();
    return manager;
}

void announce(ISandboxManager::Activity activity, bool active)
{
    if (ISandboxManager *manager = cachedManager())
        manager->setActive(activity, active);
}

} // namespace

SandboxScope::SandboxScope(ISandboxManager::Activity type)
    : m_type(type)
{
    announce(m_type, true);
}

SandboxScope::~SandboxScope()
{
    announce(m_type, false);
}

void SandboxScope::prepare()
{
    cachedManager();
}

} // namespace zrtlite::sandbox
