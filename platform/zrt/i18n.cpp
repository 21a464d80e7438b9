/*
 * Picks the interface language and finds the files that belong to it. uiLanguage() settles the
 * language once, from the common settings, else the system, else English, and both file lookups
 * and dates follow it. A lookup goes through the language folders in order of preference, trying
 * each root from muiRoots() within a folder, and returns the paths that exist.
 */
#include "i18n.h"

#include "zrt/dirs.h"
#include "zrt/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <atomic>

namespace zrt::i18n {
namespace {

const QLatin1String English("en_US");
const QLatin1String NeutralFolder("default");

// Installed languages first, downloaded ones after them.
QStringList muiRoots(const QString &module)
{
    QStringList roots{dirs::resources(module) + "/mui"};
    // Only a lookup without a module sees downloaded languages; a module has just its own folder.
    if (module.isEmpty())
        roots << dirs::onlineLanguageMui();
    return roots;
}

// QLocale turns an unknown language into another locale, so the language part must come back
// unchanged: "de_DE" passes, "foo_bar" does not. The territory is not compared. A slash is refused
// because the name serves as a folder's name.
bool isLanguageName(const QString &name)
{
    return name.contains('_') && QLocale(name).name().section('_', 0, 0) == name.section('_', 0, 0)
           && !name.contains('/');
}

QStringList existingFiles(QStringList folders, const QString &fileName, const QString &module)
{
    // With English as the interface language, preferredFolders() names en_US twice, and its files
    // would be listed twice.
    folders.removeDuplicates();
    QStringList paths;
    // Language outranks root: a downloaded file in the wanted language comes before an installed
    // English one.
    for (const QString &folder : qAsConst(folders)) {
        for (const QString &root : muiRoots(module)) {
            const QString path = root + '/' + folder + '/' + fileName;
            if (QFileInfo::exists(path))
                paths << path;
        }
    }
    return paths;
}

QStringList preferredFolders()
{
    return {uiLanguage(), English, NeutralFolder};
}

QString chooseLanguage()
{
    const QString chosen = ZCommonSettings().value("languages").toString();
    // A chosen language counts even when it is not installed; lookups then fall through to English
    // and the neutral folder. The system's language must be installed.
    if (isLanguageName(chosen))
        return chosen;
    const QString system = QLocale::system().name();
    return installedLanguages().contains(system) ? system : English;
}

} // namespace

QString uiLanguage()
{
    // Fixed at the first call, so a changed setting takes effect only in a new process.
    static const QString language = chooseLanguage();
    return language;
}

QString language(LanguageFormat format)
{
    return format == HyphenFormat ? uiLanguage().replace('_', '-') : uiLanguage();
}

bool internationalUi()
{
    return uiLanguage() != QLatin1String("zh_CN");
}

QStringList installedLanguages()
{
    // English is compiled in.
    QStringList languages{English};
    for (const QString &root : muiRoots({})) {
        const QFileInfo place(root);
        if (!place.isDir()) {
            // What stands in a folder's place holds no languages; it is left as it is, and named once.
            static std::atomic<bool> told{false};
            // exists() follows links, so a broken link shows only through isSymLink(). A root that
            // is simply absent gives no warning.
            if ((place.exists() || place.isSymLink()) && !told.exchange(true))
                qWarning("%s holds no languages and is left as it is: %s", qUtf8Printable(root),
                         place.isSymLink() && !place.exists() ? "it is a link to a folder that is not there"
                                                              : "it is not a folder");
            continue;
        }
        for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (isLanguageName(name) && !languages.contains(name))
                languages << name;
        }
    }
    return languages;
}

QString getFilePath(const QString &fileName, const QString &module)
{
    // Gives an empty string when no file is found.
    return getFilePaths(fileName, module).value(0);
}

QStringList getFilePaths(const QString &fileName, const QString &module)
{
    return existingFiles(preferredFolders(), fileName, module);
}

QStringList getAllMuiFilePaths(const QString &fileName)
{
    // The installed languages repeat some preferred ones; existingFiles() keeps the first of each,
    // so the preferred order holds.
    return existingFiles(preferredFolders() + installedLanguages(), fileName, {});
}

QString getDateTimeString(const QDateTime &dateTime, DateTimeFormat format)
{
    // LongDate writes the date alone; any other format writes date and time in short form.
    const QLocale locale(uiLanguage());
    return format == LongDate ? locale.toString(dateTime.date(), QLocale::LongFormat)
                              : locale.toString(dateTime, QLocale::ShortFormat);
}

} // namespace zrt::i18n

QString zrt::l10n::toString(const QDateTime &dateTime, i18n::DateTimeFormat format)
{
    return i18n::getDateTimeString(dateTime, format);
}
