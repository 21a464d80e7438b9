/*
 * Turns a shortcut's data into the text of a desktop entry. The caller splits the shortcut's
 * Windows command line into arguments, quotes them again as an Exec value, derives the window
 * class from the identity, and hands the resulting strings over to be written as lines. Escaping
 * has two layers, which a reader undoes in reverse: the quoting of arguments comes first, the
 * escapes of a string value go over the finished Exec. The functions share no state.
 */
#include "desktopentry.h"

namespace desktopentry {

namespace {

constexpr char WindowClassPrefix[] = "Tolvane.Rizoze.";

// Within a quoted argument these four take a backslash; a '%' is doubled, as field codes begin with it.
QString quoted(const QString &argument)
{
    QString inner;
    for (const QChar c : argument) {
        // The tests look at the source character, so an added backslash is not escaped again: a$5%
        // becomes "a\$5%%".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            inner += u'\\';
        if (c == u'%')
            inner += u'%';
        inner += c;
    }
    return u'"' + inner + u'"';
}

// A string value's own escapes, which a reader undoes before it splits Exec.
QString stringValue(const QString &value)
{
    // A raw line break would end the value and start another key's line. The backslash that
    // quoted() added doubles here: \$ is written as \\$.
    QString escaped;
    for (const QChar c : value) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

QStringList splitWindowsCommandLine(const QString &commandLine)
{
    QStringList arguments;
    QString current;
    // Tells an empty quoted argument from none: a "" b gives three arguments, the second empty.
    bool inArgument = false;
    bool inQuotes = false;
    for (int i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine.at(i);
        if (c == u'\\') {
            int backslashes = 0;
            while (i < commandLine.size() && commandLine.at(i) == u'\\') {
                ++backslashes;
                ++i;
            }
            inArgument = true;
            if (i < commandLine.size() && commandLine.at(i) == u'"') {
                // Three backslashes and a quote give one backslash and a literal quote; two give
                // one backslash and toggle the quoting.
                current += QString(backslashes / 2, u'\\');
                if (backslashes % 2 == 1)
                    current += u'"';
                else
                    inQuotes = !inQuotes;
            } else {
                current += QString(backslashes, u'\\');
                // The loop's own increment would otherwise skip the character after the run.
                --i;
            }
        } else if (c == u'"') {
            inArgument = true;
            // Two quotes in a quoted part stand for one.
            if (inQuotes && i + 1 < commandLine.size() && commandLine.at(i + 1) == u'"') {
                current += u'"';
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if ((c == u' ' || c == u'\t') && !inQuotes) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QString execValue(const QString &program, const QStringList &arguments)
{
    QStringList parts{quoted(program)};
    for (const QString &argument : arguments)
        parts << quoted(argument);
    return parts.join(u' ');
}

QString fileIdentity(const QString &identity)
{
    QString kept;
    for (const QChar c : identity)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_'
            || c == u'-')
            kept += c;
    return kept;
}

QString windowClass(const QString &identity)
{
    // Filtered before the prefix test, so dropped characters cannot hide a prefix that is there
    // and have it added twice.
    const QString kept = fileIdentity(identity);
    return kept.startsWith(QLatin1String(WindowClassPrefix)) ? kept : QLatin1String(WindowClassPrefix) + kept;
}

QByteArray text(const Entry &entry)
{
    QString name = entry.name;
    // A line break in a name becomes a blank, before stringValue would write it as an escape.
    name.replace(u'\r', u' ').replace(u'\n', u' ');
    const QStringList lines{QStringLiteral("[Desktop Entry]"),
                            QStringLiteral("Type=Application"),
                            QStringLiteral("Name=") + stringValue(name.trimmed()),
                            QStringLiteral("Icon=") + stringValue(entry.icon),
                            QStringLiteral("Exec=") + stringValue(entry.exec),
                            QStringLiteral("StartupWMClass=") + stringValue(entry.identity),
                            QStringLiteral("Terminal=false")};
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace desktopentry
