#include "workareastore.h"

#include "os/paths.h"
#include "os/savefile.h"
#include "util/settings/log.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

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

bool write(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    return os::makePrivateDir(QFileInfo(path).path()) && file.open(QFile::WriteOnly) && file.write(contents) >= 0
           && os::commitSaveFile(file);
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
    if (std::exchange(m_saved, contents) == contents && m_taken.empty())
        return;

    m_writer.start([path = filePath(m_runId), contents, replaced = std::exchange(m_taken, {})] {
        if (!write(path, contents))
            return writeLogWarning("cannot write " + path, "WorkAreaStore::save");
        for (const Leftover &leftover : replaced)
            QFile::remove(leftover.path);
    });
}

QVector<WindowRecord> WorkAreaStore::takeLeftovers()
{
    QVector<WindowRecord> windows;
    for (const QFileInfo &entry : os::filesWithSuffix(QDir(folder()), ".json", QDir::Time)) {
        const auto claim = std::make_shared<os::NamedMutex>(claimName(entry.completeBaseName()));
        QFile file(entry.filePath());
        if (!claim->tryLock() || !file.open(QFile::ReadOnly))
            continue;
        for (const QJsonValue window : QJsonDocument::fromJson(file.readAll())["windows"].toArray())
            windows << WindowRecord::fromJson(window.toObject());
        m_taken.push_back({entry.filePath(), claim});
    }
    return windows;
}
