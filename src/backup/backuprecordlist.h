#pragma once

#include "zdrovexport.h"

#include <QList>
#include <QXmlStreamAttributes>

#include <optional>

class QString;

// The backup's XML records hold a root element with lists of "file" entries: `<r><files><file id="..."/></files></r>`.
// Read with the stream reader of Qt's core library, so that the shell needs no XML library of its own.

/// The attributes of each "file" element directly inside the first element named `listName` directly below the
/// root; empty when there is no such list; none when the file cannot be read or is not well-formed XML.
ZDROV_EXPORT std::optional<QList<QXmlStreamAttributes>> readBackupRecordList(const QString &path,
                                                                             const QString &listName);
