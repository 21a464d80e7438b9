#pragma once

#include <memory>

namespace os {

// Reads the system's font configuration on a thread of its own while it lives. The first text that a program measures
// or draws reads it otherwise, on the main thread and at length (dozens of files); made before the application object,
// this has read it by then. Whoever asks before it is done reads it as if this did not exist. Waits for its thread
// when destroyed, which must come before the application object's end (it frees the configuration) and before any
// change to the environment (the reading consults it, and a change may move it meanwhile).
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits until the reading that a FontWarmUp has begun is over, and returns at once when there is none. Another
    // thread that reads the configuration meanwhile would read all of it again.
    static void awaitReading();

private:
    struct Reader;
    std::unique_ptr<Reader> m_reader;
};

} // namespace os
