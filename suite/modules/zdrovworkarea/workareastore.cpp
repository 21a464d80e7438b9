#include "workareastore.h"

#include "os/damagedfile.h"
#include "os/paths.h"
#include "os/savefile.h"
#include "os/userfile.h"
#include "util/settings/log.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace {

QString folder()
{
    return os::dataDir() + "/workarea";
}

QString filePath(const QString &runId)
{
    return folder() + u'/' + runId + ".json";
}

// Locked by the run itself, and after its death by the run that takes its file.
QString claimName(const QString &runId)
{
    return "zdrovworkarea/" + runId;
}

// The runs whose records a record replaced, as their ids.
const QLatin1String ReplacesKey("replaces");

const QString DamagedWhat = QStringLiteral("the record of the documents that were open when the program ended");

// What is wrong with a run's file, as fileText() writes it; empty for a sound one.
QString damageOf(const QByteArray &content)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
    const QJsonValue windows = document.object().value(QLatin1String("windows"));
    if (!document.isObject() || !windows.isArray())
        return QStringLiteral("not a record of windows");
    const QJsonArray list = windows.toArray();
    if (!std::all_of(list.begin(), list.end(), [](const QJsonValue &window) { return window.isObject(); }))
        return QStringLiteral("a window that is not a record");
    return {};
}

// Writes the record, or says why it cannot.
QString written(const QString &path, const QByteArray &contents)
{
    const QString folder = QFileInfo(path).path();
    if (!os::makePrivateDir(folder))
        return QStringLiteral("its folder %1 cannot be made").arg(folder);
    const os::WriteTarget target = os::writeTargetOf(path);
    if (!target)
        return QStringLiteral("%1, and it is left as it is").arg(target.refusal);
    QSaveFile file(target.path);
    if (!file.open(QFile::WriteOnly) || file.write(contents) != contents.size() || !os::commitSaveFile(file))
        return file.errorString();
    return {};
}

} // namespace

WorkAreaStore::WorkAreaStore()
    : m_runId(QUuid::createUuid().toString(QUuid::Id128))
    , m_claim(claimName(m_runId))
{
    m_claim.lock();
    // One thread keeps the writes in order.
    m_writer.setMaxThreadCount(1);
}

WorkAreaStore::~WorkAreaStore()
{
    m_writer.waitForDone();
    QFile::remove(filePath(m_runId));
}

void WorkAreaStore::save(const QByteArray &contents)
{
    std::vector<Leftover> replaced;
    quint64 generation = 0;
    QStringList unremoved;
    {
        const std::lock_guard guard(m_mutex);
        // Only contents that the last write has put on the disk are taken for written: not those that could not be
        // written, as the disk may have room again, nor those of a write that has yet to end, which may fail.
        if (contents == m_asked && m_written == m_started && m_taken.empty())
            return;
        replaced = std::exchange(m_taken, {});
        generation = ++m_started;
        unremoved = m_unremoved;
    }
    m_asked = contents;
    m_writer.start([this, contents = withReplaced(contents, unremoved), replaced = std::move(replaced), generation] {
        write(contents, replaced, generation);
    });
}

QByteArray WorkAreaStore::withReplaced(const QByteArray &contents, const QStringList &runs)
{
    // A run that dies once its record is written, before it has removed those that it replaces, leaves both: the next
    // run learns from its record which of them it holds the windows of, so that they come back once.
    if (runs.isEmpty())
        return contents;
    QJsonObject record = QJsonDocument::fromJson(contents).object();
    record.insert(ReplacesKey, QJsonArray::fromStringList(runs));
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

void WorkAreaStore::write(const QByteArray &contents, std::vector<Leftover> replaced, quint64 generation)
{
    const QString path = filePath(m_runId);
    const QString why = written(path, contents);
    {
        const std::lock_guard guard(m_mutex);
        if (!why.isEmpty()) {
            // The records of dead runs stay, and stay this run's, until a record of this run is there in their place.
            m_taken.insert(m_taken.end(), replaced.begin(), replaced.end());
            // The user hears once of each reason, and again after a write has succeeded in between.
            if (std::exchange(m_toldUnwritable, why) != why) {
                writeLogWarning(QStringLiteral("cannot write %1: %2").arg(path, why), "WorkAreaStore::save");
                os::announceUnwritable(path, DamagedWhat, why);
            }
            return;
        }
        m_toldUnwritable.clear();
        m_written = generation;
        // A write before this one that failed gave back the records that it was to replace: this run's is there now.
        // Those taken while this write was under way stay for the next, as their windows are not in this record.
        const auto held = std::stable_partition(m_taken.begin(), m_taken.end(), [generation](const Leftover &leftover) {
            return leftover.firstWrite <= generation;
        });
        replaced.insert(replaced.end(), m_taken.begin(), held);
        m_taken.erase(m_taken.begin(), held);
    }
    for (const Leftover &leftover : replaced) {
        QFile::remove(leftover.path);
        // One that stays is named by the records that follow.
        if (QFileInfo::exists(leftover.path) || QFileInfo(leftover.path).isSymLink())
            continue;
        const std::lock_guard guard(m_mutex);
        m_unremoved.removeOne(QFileInfo(leftover.path).completeBaseName());
    }
}

QVector<WindowRecord> WorkAreaStore::takeLeftovers()
{
    struct Found
    {
        QString path;
        std::shared_ptr<os::NamedMutex> claim;
        QVector<WindowRecord> windows;
        QJsonArray replaces;
    };
    std::vector<Found> found;
    // Only the store's own folder holds records: where a link in its place leads, to a folder of the user's, no file is
    // taken for one, set aside or removed, and the folder is named.
    if (!os::isPrivateDir(folder()) && !os::makePrivateDir(folder()))
        return {};
    // Whatever bears a record's name is looked at: a folder, a pipe or a link to nothing in a record's place is named,
    // and left as it is.
    const QDir records(folder(), QString(), QDir::Time, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : records.entryInfoList()) {
        if (!entry.fileName().endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            continue;
        const auto claim = std::make_shared<os::NamedMutex>(claimName(entry.completeBaseName()));
        if (!claim->tryLock())
            continue;
        const os::UserFileContents file = os::readUserFile(entry.filePath());
        if (file.state == os::UserFileState::Unreadable)
            os::announceUnreadable(entry.filePath(), DamagedWhat, file.unreadable);
        if (file.state != os::UserFileState::Opened)
            continue;
        const os::FileIdentity identity = file.identity;
        const QByteArray &content = file.bytes;
        const QString damage = damageOf(content);
        if (!damage.isEmpty()) {
            // Not removed with the others after the next save: it is kept whole for whoever can mend it.
            writeLogWarning(os::setAsideDamaged(entry.filePath(), DamagedWhat, damage, identity).notice,
                            "WorkAreaStore::takeLeftovers");
            continue;
        }
        const QJsonObject record = QJsonDocument::fromJson(content).object();
        Found leftover{entry.filePath(), claim, {}, record.value(ReplacesKey).toArray()};
        for (const QJsonValue window : record.value(QLatin1String("windows")).toArray())
            leftover.windows << WindowRecord::fromJson(window.toObject());
        found.push_back(std::move(leftover));
    }
    // The windows of a record that another one here replaced are in that one.
    QSet<QString> replaced;
    for (const Found &leftover : found) {
        for (const QJsonValue run : leftover.replaces)
            replaced << run.toString();
    }
    QVector<WindowRecord> windows;
    for (const Found &leftover : found) {
        if (!replaced.contains(QFileInfo(leftover.path).completeBaseName()))
            windows << leftover.windows;
        // The writer gives back those that a failed write was to replace.
        const std::lock_guard guard(m_mutex);
        m_taken.push_back({leftover.path, leftover.claim, m_started + 1});
        m_unremoved << QFileInfo(leftover.path).completeBaseName();
    }
    return windows;
}
