#include "zfonthelper.h"

#include "os/fontwarmup.h"

#include <QFontDatabase>

QString ZFontHelper::uiFontFamily()
{
    // Asking the database, rather than what a font of the family resolves to, loads no font for the question.
    static const QString family = [] {
        // The database is filled from the font configuration: a reading that is under way is quicker to wait for than
        // to do again.
        os::FontWarmUp::awaitReading();
        const QFontDatabase fonts;
        for (const QString preferred : {"Inter", "Noto Sans"}) {
            if (fonts.hasFamily(preferred))
                return preferred;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

int ZFontHelper::uiFontSize()
{
    return 10;
}
