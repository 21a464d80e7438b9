#include "backuprecordlist.h"

#include "os/userfile.h"

#include <QFile>
#include <QXmlStreamReader>

std::optional<QList<QXmlStreamAttributes>> readBackupRecordList(const QString &path, const QString &listName)
{
    // A pipe in its place would hold the start at the opening.
    QFile file;
    if (os::openUserFile(file, path) != os::UserFileState::Opened)
        return std::nullopt;

    constexpr int ListDepth = 2, EntryDepth = 3;
    QList<QXmlStreamAttributes> entries;
    bool listSeen = false, inList = false;
    int depth = 0;
    // The whole document is read, since a fault anywhere in it makes the record unusable.
    for (QXmlStreamReader reader(&file); !reader.atEnd();) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == ListDepth && !listSeen && reader.qualifiedName() == listName)
                listSeen = inList = true;
            else if (depth == EntryDepth && inList && reader.qualifiedName() == QLatin1String("file"))
                entries << reader.attributes();
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == ListDepth)
                inList = false;
            break;
        case QXmlStreamReader::Invalid:
            return std::nullopt;
        default:
            break;
        }
    }
    return entries;
}
