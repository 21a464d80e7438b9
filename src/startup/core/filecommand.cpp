#include "filecommand.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace FileCommand {
namespace {

bool startsWithAny(const QString &text, std::initializer_list<const char *> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char *prefix) { return text.startsWith(QLatin1String(prefix)); });
}

} // namespace

QString withModeLetter(Mode mode, const QString &operand)
{
    return QChar(char16_t(mode)) + operand;
}

Mode mode(const QString &entry)
{
    return Mode(entry.isEmpty() ? 0 : entry.front().unicode());
}

QString operand(const QString &entry)
{
    return entry.mid(1);
}

QString resolveFile(const QString &path)
{
    // The system follows the links for isFile(), and gives up on a loop.
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    // Only the system knows where ".." leads from a linked folder.
    return file.isSymLink() || path.contains(QLatin1String("../")) ? file.canonicalFilePath() : file.absoluteFilePath();
}

bool namesMissingFile(const QString &entry)
{
    const Mode letter = mode(entry);
    if (letter != Open && letter != Print && letter != NewFromTemplate)
        return false;
    return !_isInternetURL(operand(entry)) && !QFileInfo(operand(entry)).isFile();
}

bool isSaveLocationPlaceholder(const QString &entry)
{
    return operand(entry).startsWith(QLatin1String("defaultsavelocation")) && namesMissingFile(entry);
}

bool namesRelativePath(const QString &entry)
{
    const Mode letter = mode(entry);
    return (letter == Open || letter == Print || letter == NewFromTemplate) && !_isInternetURL(operand(entry))
           && QFileInfo(operand(entry)).isRelative();
}

QString withAbsolutePath(const QString &entry)
{
    const Mode letter = mode(entry);
    // The command line has already made the paths of the other file letters absolute, unless they name no file.
    if (letter != Extended && letter != OpenWithSharePointCheck)
        return entry;
    const int start = letter == Extended ? qMax(1, entry.indexOf(u'&') + 1) : 1;
    const QString path = entry.mid(start);
    // These two also take operands that are no files at all.
    return QFileInfo(path).isFile() ? entry.left(start) + QDir::current().absoluteFilePath(path) : entry;
}

bool _isInternetURL(const QString &text)
{
    return startsWithAny(text, {"\\\\:", "ftp:", "http:", "https:"});
}

bool isOfficeProtocolLink(const QString &text)
{
    return startsWithAny(text, {"ms-word:", "ms-excel:", "ms-powerpoint:"});
}

} // namespace FileCommand
