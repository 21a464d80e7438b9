#pragma once

#include <memory>

namespace os {

// Reads the system's font configuration on a thread of its own while it lives. The first text that a program measures
// or draws reads it otherwise, on the main thread and at length (dozens of files); made before the application object,
// this has read it by then. Whoever asks before it is done reads it as if this did not exist. Waits for its thread
// when destroyed.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};

} // namespace os
