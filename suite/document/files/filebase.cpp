/*
 * Turns a FileBase into compact JSON and back: toJson() leaves out what is not known, and
 * fromJson() takes an absent digest or cloud version as not known.
 */
#include "filebase.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr char ModifiedKey[] = "modified";
constexpr char SizeKey[] = "size";
constexpr char DigestKey[] = "sha256";
constexpr char CloudVersionKey[] = "cloudVersion";

} // namespace

QByteArray FileBase::toJson() const
{
    QJsonObject record{{SizeKey, stamp.size}};
    // A missing file is written as its size of -1 alone, without a time.
    if (stamp.exists())
        record.insert(ModifiedKey, stamp.modified.toMSecsSinceEpoch());
    if (!digest.isEmpty())
        record.insert(DigestKey, QString::fromLatin1(digest.toHex()));
    if (cloudVersion > 0)
        record.insert(CloudVersionKey, cloudVersion);
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

std::optional<FileBase> FileBase::fromJson(const QByteArray &json)
{
    const QJsonObject record = QJsonDocument::fromJson(json).object();
    // Text that does not parse gives an empty object, so it is turned away here too.
    if (!record.value(SizeKey).isDouble())
        return std::nullopt;
    FileBase base;
    base.stamp.size = qint64(record.value(SizeKey).toDouble());
    if (base.stamp.exists()) {
        if (!record.value(ModifiedKey).isDouble())
            return std::nullopt;
        base.stamp.modified = QDateTime::fromMSecsSinceEpoch(qint64(record.value(ModifiedKey).toDouble()));
    } else {
        // Any negative size becomes the default stamp, which equals what FileStamp::of() gives for
        // a missing file.
        base.stamp = {};
    }
    base.digest = QByteArray::fromHex(record.value(DigestKey).toString().toLatin1());
    base.cloudVersion = std::max(qint64(0), qint64(record.value(CloudVersionKey).toDouble()));
    return base;
}
