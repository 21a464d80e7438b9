#include "fontdatabasewarmup.h"

#include "fontwarmup.h"
#include "thread.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <system_error>

namespace os {

struct FontDatabaseWarmUp::Filler
{
    Thread thread;
};

FontDatabaseWarmUp::FontDatabaseWarmUp(std::function<void()> afterwards)
    : m_filler(std::make_unique<Filler>())
{
    // The database asks the platform for the installed fonts, which only a graphical application object has.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    try {
        m_filler->thread = Thread([afterwards = std::move(afterwards)] {
            // The database is filled from the font configuration, which would otherwise be read a second time.
            FontWarmUp::awaitReading();
            (void)QFontDatabase();
            if (afterwards)
                afterwards();
        });
    } catch (const std::system_error &) {
        // The first question about a font fills the database, as it would without this.
    }
}

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    if (m_filler->thread.joinable())
        m_filler->thread.join();
}

} // namespace os
