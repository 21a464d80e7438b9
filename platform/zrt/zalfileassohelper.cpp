/*
 * Finds the default application of a MIME type in the desktop's mimeapps.list files and compares
 * it with the suite's prefix. isFileAsso() asks defaultApplication() about each requested kind and
 * stops at the first whose default is another program or none.
 */
#include "zalfileassohelper.h"
#include "os/userfile.h"

#include <QFile>
#include <QStandardPaths>

namespace {

// The desktop entry that the first list to name one gives as the type's default.
QByteArray defaultApplication(const QByteArray &mimeType)
{
    // Lists from the configuration folders come first, and the first match ends the search.
    const QStringList lists = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "mimeapps.list")
                              + QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, "mimeapps.list");
    for (const QString &path : lists) {
        QFile file;
        if (os::openUserFile(file, path) != os::UserFileState::Opened)
            continue;
        bool inDefaults = false;
        while (!file.atEnd()) {
            // Under the defaults heading, "application/pdf=a.desktop;b.desktop" gives "a.desktop";
            // under another heading the same line is passed over.
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith('['))
                inDefaults = line == "[Default Applications]";
            else if (inDefaults && line.startsWith(mimeType + '='))
                return line.mid(mimeType.size() + 1).split(';').first();
        }
    }
    return {};
}

} // namespace

bool ZalFileAssoHelper::isFileAsso(int kinds)
{
    const std::pair<DocumentKind, const char *> types[] = {
        {Writer, "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {Spreadsheet, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {Presentation, "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {Pdf, "application/pdf"},
    };
    for (const auto &[kind, mimeType] : types) {
        // Kinds 9 tests Writer and Pdf; 0 tests none and gives true.
        if ((kinds & kind) && !defaultApplication(mimeType).startsWith("Tolvane.Rizoze."))
            return false;
    }
    return true;
}
