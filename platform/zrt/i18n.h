#pragma once

#include <QStringList>

class QDateTime;

// The interface language and the files that exist once per language, in mui/<language>/.
namespace zrt::i18n {

enum LanguageFormat {
    UnderscoreFormat = 1, // "en_US"
    HyphenFormat = 2,     // "en-US"
};

enum DateTimeFormat {
    ShortDateTime = 1,
    LongDate = 2,
};

// The language chosen in the common setting "languages", else the system's when it is installed,
// else "en_US". Fixed at its first use: a change takes effect at the next start.
QString uiLanguage();
QString language(LanguageFormat format = UnderscoreFormat);
// Whether the interface is the international one, that is, not the one for mainland China.
bool internationalUi();
QStringList installedLanguages();

// The file for the interface language, else for English, else the default one; empty when none
// exists. With a module's name, the file is sought among that module's resources.
QString getFilePath(const QString &fileName, const QString &module = {});
// All of those that exist, best first.
QStringList getFilePaths(const QString &fileName, const QString &module = {});
// The file in every language that has it, best first.
QStringList getAllMuiFilePaths(const QString &fileName);

QString getDateTimeString(const QDateTime &dateTime, DateTimeFormat format);

} // namespace zrt::i18n

namespace zrt::l10n {

QString toString(const QDateTime &dateTime, i18n::DateTimeFormat format = i18n::ShortDateTime);

} // namespace zrt::l10n
