#include "desktopentry.h"

#include <QFile>
#include <QFileInfo>

namespace updater::desktopentry {
namespace {

constexpr char ExecKey[] = "Exec=";
constexpr char LauncherName[] = "ardo";

// The program of an Exec value, undone of its escapes, and where it ends in the value. The entry's own escapes come
// off each character first ("\\" is one backslash), then those of a quoted argument; "%%" is one percent.
QByteArray programOf(const QByteArray &value, int *end)
{
    const bool quoted = value.startsWith('"');
    QByteArray program;
    bool escaped = false;
    int i = quoted ? 1 : 0;
    while (i < value.size()) {
        char c = value.at(i++);
        if (c == '\\' && i < value.size())
            c = value.at(i++);
        else if (c == '%' && i < value.size() && value.at(i) == '%')
            ++i;
        if (!quoted && c == ' ') {
            *end = i - 1;
            return program;
        }
        if (quoted && !escaped && c == '\\') {
            escaped = true;
            continue;
        }
        if (quoted && !escaped && c == '"') {
            *end = i;
            return program;
        }
        escaped = false;
        program += c;
    }
    *end = int(value.size());
    return quoted ? QByteArray() : program;
}

} // namespace

QByteArray quotedProgram(const QString &program)
{
    QByteArray quoted;
    for (const char c : QFile::encodeName(program)) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted.replace('\\', "\\\\").replace('%', "%%");
    return '"' + quoted + '"';
}

QByteArray withLauncher(const QByteArray &entry, const QString &launcher)
{
    QList<QByteArray> lines = entry.split('\n');
    for (QByteArray &line : lines) {
        if (!line.startsWith(ExecKey))
            continue;
        const QByteArray value = line.mid(int(qstrlen(ExecKey)));
        int end = 0;
        const QByteArray program = programOf(value, &end);
        if (QFileInfo(QFile::decodeName(program)).fileName() != QLatin1String(LauncherName))
            continue;
        line = ExecKey + quotedProgram(launcher) + value.mid(end);
    }
    return lines.join('\n');
}

} // namespace updater::desktopentry
