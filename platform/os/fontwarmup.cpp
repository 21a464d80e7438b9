#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace os {

struct FontWarmUp::Reader
{
    std::thread thread;
};

// Two threads that initialise the configuration at once each read it, and the one that finishes second drops its copy.
FontWarmUp::FontWarmUp()
    : m_reader(std::make_unique<Reader>())
{
    try {
        m_reader->thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // Without a thread the first text reads the configuration, as it would without this.
    }
}

FontWarmUp::~FontWarmUp()
{
    if (m_reader->thread.joinable())
        m_reader->thread.join();
}

} // namespace os
