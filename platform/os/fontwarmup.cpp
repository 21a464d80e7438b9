#include "fontwarmup.h"

#include "thread.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>
#include <system_error>

namespace os {
namespace {

std::mutex readingMutex;
std::shared_future<void> reading;

} // namespace

struct FontWarmUp::Reader
{
    Thread thread;
};

// Two threads that initialise the configuration at once each read it, and the one that finishes second drops its copy.
FontWarmUp::FontWarmUp()
    : m_reader(std::make_unique<Reader>())
{
    auto done = std::make_shared<std::promise<void>>();
    try {
        m_reader->thread = Thread([done] {
            FcInit();
            done->set_value();
        });
    } catch (const std::system_error &) {
        // Without a thread the first text reads the configuration, as it would without this.
        return;
    }
    const std::lock_guard guard(readingMutex);
    reading = done->get_future().share();
}

void FontWarmUp::awaitReading()
{
    std::shared_future<void> current;
    {
        const std::lock_guard guard(readingMutex);
        current = reading;
    }
    if (current.valid())
        current.wait();
}

FontWarmUp::~FontWarmUp()
{
    if (m_reader->thread.joinable())
        m_reader->thread.join();
}

} // namespace os
