#pragma once

#include <QStringList>

// The desktop entries that stand for the shell's shortcuts to pages and documents.
namespace desktopentry {

// Splits a command line as the suite's Windows-born shortcuts wrote it: blanks separate, double quotes group, 2n
// backslashes before a quote are n and open or close, 2n + 1 are n and a literal quote.
QStringList splitWindowsCommandLine(const QString &commandLine);
// The Exec value: each argument in double quotes, with the characters that the desktop-entry rules reserve escaped.
QString execValue(const QString &program, const QStringList &arguments);
// Only letters, digits, '.', '_' and '-' of the text.
QString fileIdentity(const QString &identity);
// The application identity that the shell gives a page's own window: the class by which a desktop matches it.
QString windowClass(const QString &identity);

struct Entry
{
    QString name;
    QString icon;
    QString identity;
    QString exec;
};
QByteArray text(const Entry &entry);

} // namespace desktopentry
