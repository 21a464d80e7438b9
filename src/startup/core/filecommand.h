#pragma once

#include <QString>

/// The form in which a file, link or template request travels, also between launches: a letter, then the operand.
namespace FileCommand {

enum Mode : char16_t {
    Open = u'o',
    Print = u'p',
    NewFromTemplate = u't',
    OpenWithSharePointCheck = u'h',
    SuiteLink = u'z',
    OfficeProtocolLink = u'm',
    PluginLink = u'f',
    NewDocument = u'c',
    StoreTemplate = u'd',
    /// The operand is the command, '&' and a file.
    Extended = u'e',
};

QString withModeLetter(Mode mode, const QString &operand);
Mode mode(const QString &entry);
QString operand(const QString &entry);

/// The absolute path of the regular file that \a path names or links to; empty when there is none.
QString resolveFile(const QString &path);
/// Whether the entry needs a local file, and that does not exist.
bool namesMissingFile(const QString &entry);
/// Whether the entry stands for the default save location, whose absence is not worth a message.
bool isSaveLocationPlaceholder(const QString &entry);
/// Whether the entry needs a local file and names it relative to the working folder.
bool namesRelativePath(const QString &entry);
/// The entry as a process with another working folder needs it to find the same file. A path that names no file stays
/// as it was given, for the message that says so.
QString withAbsolutePath(const QString &entry);

bool _isInternetURL(const QString &text);
bool isOfficeProtocolLink(const QString &text);

} // namespace FileCommand
