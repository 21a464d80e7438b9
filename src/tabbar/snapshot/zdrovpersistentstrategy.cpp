/*
 * Converts snapshots to and from the XML of a user's file, and works out where that file lies.
 * Both directions go through the xmlCode() service, and without it they yield nothing. serialize
 * stores a reduced snapshot and deserialize gives back just what was stored, so
 * _completeLoadedSnapshot has to run on a loaded one before its derived extra data can be used.
 * The path functions check the user id first, as it becomes part of the path.
 */
#include "zdrovpersistentstrategy.h"

#include "diagnostics/trace/zperfscope.h"
#include "snapshotidentity.h"
#include "snapshotlog.h"
#include "util/xml/xmlcode.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Written to the file; the reader logs the version it finds but does not act on it.
constexpr int FormatVersion = 1;
constexpr char DeserializeTag[] = "ZDrovXmlPersistentStrategy::deserialize";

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
    // Both separators count on any platform. Without one the index is -1, and mid(0) gives the
    // whole text.
    const int separator = qMax(ref.lastIndexOf(QLatin1Char('/')), ref.lastIndexOf(QLatin1Char('\\')));
    return ref.mid(separator + 1);
}

/// The address that a web page's ref was kept for. The store puts a "?" before the query even where the address has
/// none; a page loaded with it would be shown with a "?" that its address never had.
QString webAddressOfRef(const QString &ref)
{
    const int query = ref.indexOf(QLatin1Char('?'));
    // The "?" is cut just when it ends the ref and no other comes before it: a/b? gives a/b, while
    // a/b?x=1 stays whole.
    return query == ref.size() - 1 ? ref.left(query) : ref;
}

QString lowerSuffixOf(const QString &ref)
{
    const QString name = fileNameOf(ref);
    // The dot is looked for in the file name alone, so that one in a folder's name, as in
    // a.b/readme, gives no suffix.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

} // namespace

QByteArray ZDrovXmlPersistentStrategy::serialize(const ZDrovTabSnapshotList &snapshots, const KeyFilter &acceptsKey)
{
    ZPerfScope perf("ZDrovXmlPersistentStrategy::serialize");
    Q_ASSERT(acceptsKey);
    // Without the XML code nothing is written, and the file stays as it is.
    IZDrovXmlCode *code = xmlCode();
    if (!code)
        return {};
    QList<xmlcode::Snapshot> written;
    for (const QSharedPointer<ZDrovTabSnapshot> &snapshot : snapshots) {
        if (!snapshot || !snapshot->recoverable || snapshot->id.isEmpty() || snapshot->ref.isEmpty())
            continue;
        xmlcode::Snapshot element{snapshot->id, snapshot->type, snapshot->suffix, snapshot->title, snapshot->ref, {}};
        QStringList keys = snapshot->extData.keys();
        keys.sort();
        for (const QString &key : qAsConst(keys)) {
            if (key.isEmpty() || !acceptsKey(key))
                continue;
            const QVariant value = snapshot->extData.value(key);
            // Values are stored as text, so one without a text form, such as a map, is left out,
            // and a true comes back as the string "true".
            if (!value.isValid() || value.toString().isEmpty())
                continue;
            element.extData.append({key, value.toString()});
        }
        written.append(element);
    }
    return code->writeSnapshots(FormatVersion, written);
}

ZDrovTabSnapshotList ZDrovXmlPersistentStrategy::deserialize(const QByteArray &bytes)
{
    ZPerfScope perf("ZDrovXmlPersistentStrategy::deserialize");
    IZDrovXmlCode *code = xmlCode();
    if (!code)
        return {};
    const xmlcode::SnapshotsRead read = code->readSnapshots(bytes);
    // An empty list can mean no XML code, damage or no root; _snapshotsDamage tells the last two
    // from the first.
    if (!read.parsed) {
        logSnapshotError(QString("Failed to load xml document from buffer, because: %1.").arg(read.error),
                         DeserializeTag);
        return {};
    }
    if (!read.hasRoot)
        return {};
    logSnapshotInfo(QString("Deserialize snapshots, version: %1.").arg(read.version), DeserializeTag);

    ZDrovTabSnapshotList snapshots;
    for (const xmlcode::Snapshot &element : read.snapshots) {
        if (element.id.isEmpty())
            continue;
        auto snapshot = QSharedPointer<ZDrovTabSnapshot>::create();
        snapshot->id = element.id;
        snapshot->ref = element.ref.isEmpty() ? element.title : element.ref;
        snapshot->type = element.type;
        snapshot->suffix = element.suffix;
        snapshot->title = element.title;
        for (const auto &[key, value] : element.extData)
            snapshot->extData.insert(key, value);
        snapshots.append(snapshot);
    }
    return snapshots;
}

QString _snapshotsDamage(const QByteArray &bytes)
{
    // A file that cannot be read for want of the XML code is not damaged.
    IZDrovXmlCode *code = xmlCode();
    if (!code)
        return {};
    const xmlcode::SnapshotsRead read = code->readSnapshots(bytes);
    if (!read.parsed)
        return read.error;
    if (!read.hasRoot)
        return QStringLiteral("no snapshots in it");
    return {};
}

void _completeLoadedSnapshot(const QSharedPointer<ZDrovTabSnapshot> &snapshot)
{
    if (!snapshot)
        return;
    ZDrovTabSnapshot &loaded = *snapshot;
    const bool isWeb = _isHttpUrl(loaded.ref);
    // A local file without a fileId gets no paths in its extra data: serialize drops an empty
    // fileId, so the key is missing after a load.
    if (isWeb || loaded.extData.value("fileId").isValid()) {
        if (isWeb)
            loaded.extData["url"] = webAddressOfRef(loaded.ref);
        else
            loaded.extData["fileName"] = fileNameOf(loaded.ref);
        loaded.extData["filePath"] = loaded.ref;
        loaded.extData["targetFilePath"] = loaded.ref;
    }
    // Order matters here: the suffix is taken from the ref, so the ref has to be settled first,
    // from the file name and then the title.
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
    // joined would put a separator after an empty folder too and so name a file at the root.
    return folder.isEmpty() ? QString() : joined(folder, QStringLiteral("snapshots.xml"));
}
