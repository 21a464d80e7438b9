/*
 * Compares work areas by the fields that make up their identity and turns a recoverable tab, with
 * its loosely keyed extraData, into JSON.
 */
#include "zdrovworkarearecords.h"

#include <QFileInfo>

#include <algorithm>

// Texts 0 to 4, values 0 and 2 and flags 0 and 1 count. Areas that differ just in pluginTexts[5]
// are equal, so this cannot detect every change.
bool operator==(const ZDrovWorkAreaData &left, const ZDrovWorkAreaData &right)
{
    // The last two texts, every second value and the last flag do not belong to a work area's identity.
    return left.workAreaId == right.workAreaId && left.name == right.name
           && std::equal(left.pluginTexts.begin(), left.pluginTexts.end() - 2, right.pluginTexts.begin())
           && left.pluginValues[0] == right.pluginValues[0] && left.pluginValues[2] == right.pluginValues[2]
           && std::equal(left.pluginFlags.begin(), left.pluginFlags.end() - 1, right.pluginFlags.begin());
}

QString ZDrovWorkAreaRecoverItem::fileId() const
{
    // Both spellings of the key are accepted; "fileId" wins unless it is missing or empty.
    const QString id = extraData.value("fileId").toString();
    return id.isEmpty() ? extraData.value("fileid").toString() : id;
}

QString ZDrovWorkAreaRecoverItem::permission() const
{
    return extraData.value("permission").toString();
}

QString ZDrovWorkAreaRecoverItem::relativeWorkAreaId() const
{
    return extraData.value("relativeWorkAreaId").toString();
}

QJsonObject ZDrovWorkAreaRecoverItem::toJsonObject(const QString &activeTagId, const QByteArray &preview,
                                                   const QString &typeName) const
{
    // The first non-empty source wins: url, virtualPath, then the folder of the local path, so
    // "/a/b.txt" gives "/a". With none of them, "path" is an empty text.
    QString location = extraData.value("url").toString();
    if (location.isEmpty())
        location = extraData.value("virtualPath").toString();
    if (location.isEmpty() && !path.isEmpty())
        location = QFileInfo(path).absolutePath();

    return {{"tagId", tagId},
            {"name", name},
            {"path", location},
            {"preview", QString::fromUtf8(preview.constData())},
            {"size", size},
            {"isActive", activeTagId == tagId},
            {"type", typeName},
            {"suffix", suffix},
            {"isDirty", extraData.value("isDirty").toBool()}};
}
