#pragma once

#include <functional>
#include <memory>

namespace os {

// Fills the toolkit's font database on a thread of its own while it lives, from the configuration that FontWarmUp has
// read. The first question about a font family, or the first text, fills it otherwise, on the main thread and at
// length (every installed font). The toolkit guards the database with a lock, so whoever asks meanwhile waits for the
// filling rather than doing it again, and without a thread the first question fills it as before. Make it once the
// application object exists, which the database needs. Waits for its thread when destroyed, which must come before
// the application object's end and before any change to the environment.
class FontDatabaseWarmUp
{
public:
    // `afterwards` runs on the same thread once the database is filled: a question about the fonts whose answer the
    // program keeps, which is then answered before it is asked.
    explicit FontDatabaseWarmUp(std::function<void()> afterwards = {});
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp &) = delete;
    FontDatabaseWarmUp &operator=(const FontDatabaseWarmUp &) = delete;

private:
    struct Filler;
    std::unique_ptr<Filler> m_filler;
};

} // namespace os
