#include "zdrovpersistentstrategy.h"

#include "diagnostics/trace/zperfscope.h"
#include "snapshotidentity.h"
#include "snapshotlog.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <sstream>

namespace {

constexpr int FormatVersion = 1;
constexpr char DeserializeTag[] = "ZDrovXmlPersistentStrategy::deserialize";

const char *utf8(const QString &text, QByteArray &buffer)
{
    buffer = text.toUtf8();
    return buffer.constData();
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

/// A user id becomes a folder name; anything that could name another folder is refused.
bool isPlainPathComponent(const QString &userId)
{
    return !userId.isEmpty() && userId != QLatin1String(".") && userId != QLatin1String("..")
           && !userId.contains(QLatin1Char('/')) && !userId.contains(QLatin1Char('\\')) && !userId.contains(QChar(0));
}

QString joined(const QString &left, const QString &right)
{
    return right.isEmpty() ? left : left + QDir::separator() + right;
}

QString fileNameOf(const QString &ref)
{
    const int separator = qMax(ref.lastIndexOf(QLatin1Char('/')), ref.lastIndexOf(QLatin1Char('\\')));
    return ref.mid(separator + 1);
}

QString lowerSuffixOf(const QString &ref)
{
    const QString name = fileNameOf(ref);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

} // namespace

QByteArray ZDrovXmlPersistentStrategy::serialize(const ZDrovTabSnapshotList &snapshots, const KeyFilter &acceptsKey)
{
    ZPerfScope perf("ZDrovXmlPersistentStrategy::serialize");
    Q_ASSERT(acceptsKey);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("snapshots");
    root.append_attribute("version") = FormatVersion;

    QByteArray buffer;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : snapshots) {
        if (!snapshot || !snapshot->recoverable || snapshot->id.isEmpty() || snapshot->ref.isEmpty())
            continue;
        pugi::xml_node element = root.append_child("snapshot");
        element.append_attribute("id") = utf8(snapshot->id, buffer);
        element.append_attribute("type") = snapshot->type;
        if (!snapshot->suffix.isEmpty())
            element.append_attribute("suffix") = utf8(snapshot->suffix, buffer);
        element.append_attribute("title") = utf8(snapshot->title, buffer);
        if (snapshot->ref != snapshot->title)
            element.append_attribute("ref") = utf8(snapshot->ref, buffer);

        QStringList keys = snapshot->extData.keys();
        keys.sort();
        for (const QString &key : qAsConst(keys)) {
            if (key.isEmpty() || !acceptsKey(key))
                continue;
            const QVariant value = snapshot->extData.value(key);
            if (!value.isValid() || value.toString().isEmpty())
                continue;
            pugi::xml_node extra = element.append_child("extData");
            extra.append_attribute("key") = utf8(key, buffer);
            extra.append_child(pugi::node_pcdata).set_value(utf8(value.toString(), buffer));
        }
    }

    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_indent, pugi::encoding_auto);
    const std::string bytes = stream.str();
    return QByteArray(bytes.data(), int(bytes.size()));
}

ZDrovTabSnapshotList ZDrovXmlPersistentStrategy::deserialize(const QByteArray &bytes)
{
    ZPerfScope perf("ZDrovXmlPersistentStrategy::deserialize");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        logSnapshotError(QString("Failed to load xml document from buffer, because: %1.").arg(parsed.description()),
                         DeserializeTag);
        return {};
    }
    const pugi::xml_node root = document.child("snapshots");
    if (!root)
        return {};
    logSnapshotInfo(QString("Deserialize snapshots, version: %1.").arg(root.attribute("version").as_int(0)),
                    DeserializeTag);

    ZDrovTabSnapshotList snapshots;
    for (const pugi::xml_node element : root.children("snapshot")) {
        const QString id = text(element.attribute("id").as_string());
        if (id.isEmpty())
            continue;
        auto snapshot = QSharedPointer<ZDrovTabSnapshot>::create();
        snapshot->id = id;
        snapshot->ref = text(element.attribute("ref").as_string());
        snapshot->type = element.attribute("type").as_int(0);
        snapshot->suffix = text(element.attribute("suffix").as_string());
        snapshot->title = text(element.attribute("title").as_string());
        if (snapshot->ref.isEmpty())
            snapshot->ref = snapshot->title;
        for (const pugi::xml_node extra : element.children("extData"))
            snapshot->extData.insert(text(extra.attribute("key").as_string()), text(extra.text().as_string()));
        snapshots.append(snapshot);
    }
    return snapshots;
}

QString _snapshotsDamage(const QByteArray &bytes)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        return QString::fromUtf8(parsed.description());
    if (!document.child("snapshots"))
        return QStringLiteral("no snapshots in it");
    return {};
}

void _completeLoadedSnapshot(const QSharedPointer<ZDrovTabSnapshot> &snapshot)
{
    if (!snapshot)
        return;
    ZDrovTabSnapshot &loaded = *snapshot;
    const bool isWeb = _isHttpUrl(loaded.ref);
    if (isWeb || loaded.extData.value("fileId").isValid()) {
        if (isWeb)
            loaded.extData["url"] = loaded.ref;
        else
            loaded.extData["fileName"] = fileNameOf(loaded.ref);
        loaded.extData["filePath"] = loaded.ref;
        loaded.extData["targetFilePath"] = loaded.ref;
    }
    if (loaded.ref.isEmpty() && !loaded.extData.value("fileName").toString().isEmpty())
        loaded.ref = loaded.extData.value("fileName").toString();
    if (loaded.ref.isEmpty() && !loaded.title.isEmpty())
        loaded.ref = loaded.title;
    if (loaded.suffix.isEmpty() && !loaded.ref.isEmpty())
        loaded.suffix = lowerSuffixOf(loaded.ref);
}

QString _snapshotsDirOf(const QString &userId)
{
    if (!isPlainPathComponent(userId))
        return {};
    return joined(joined(joined(zrt::dirs::officeHome(), QStringLiteral("synccfg")), userId), QStringLiteral("head"));
}

QString _snapshotsFileOf(const QString &userId)
{
    const QString folder = _snapshotsDirOf(userId);
    return folder.isEmpty() ? QString() : joined(folder, QStringLiteral("snapshots.xml"));
}
