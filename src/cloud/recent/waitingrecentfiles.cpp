#include "waitingrecentfiles.h"

#include "dozovov/core/zxloggerlite.h"
#include "os/logfile.h"
#include "os/paths.h"
#include "os/process.h"
#include "os/userfile.h"
#include "zrt/dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The next text of a note, which takes the note's place at once when it is whole.
constexpr char NextSuffix[] = ".next";

QString notesFolder()
{
    return zrt::dirs::officeData() + QStringLiteral("/waitingrecentfiles");
}

// A note is named by its shell's process id, and holds a line for each file: ["<application>","<path>"].
QList<WaitingRecentFiles::File> readNote(const QString &path)
{
    QList<WaitingRecentFiles::File> files;
    const os::UserFileContents note = os::readUserFile(path);
    if (note.state != os::UserFileState::Opened)
        return files;
    for (const QByteArray &line : note.bytes.split('\n')) {
        const QJsonArray file = QJsonDocument::fromJson(line).array();
        if (file.size() == 2 && file.at(0).isString() && file.at(1).isString())
            files << WaitingRecentFiles::File{file.at(0).toString(), file.at(1).toString()};
    }
    return files;
}

bool isOtherLiveShell(qint64 pid)
{
    static const QString program = os::processName(QCoreApplication::applicationPid());
    return pid != QCoreApplication::applicationPid() && os::isProcessAlive(pid) && os::processName(pid) == program;
}

bool appendToNote(const QString &note, const QList<WaitingRecentFiles::File> &files)
{
    QByteArray lines;
    for (const auto &[appName, path] : files)
        lines += QJsonDocument(QJsonArray{appName, path}).toJson(QJsonDocument::Compact) + '\n';
    QFile file;
    QString refusal;
    // One write, which a kill does not cut.
    if (os::makePrivateDir(notesFolder()) && os::openOwnFile(file, note, os::OwnFileOpening::Append, &refusal)
        && file.write(lines) == lines.size())
        return true;
    ZxLoggerLite::writeWarning(QStringLiteral("ZDrovRecentFileProxy"),
                               QStringLiteral("the files that wait to be recent cannot be noted in %1: %2")
                                   .arg(note, refusal.isEmpty() ? file.errorString() : refusal));
    return false;
}

// Puts a note of just these files in the note's place at once, so that a kill meanwhile leaves the one or the other
// whole. Where the new one cannot be written whole, as on a full disk, the note stays as it was, and false says so.
bool replaceNote(const QString &note, const QList<WaitingRecentFiles::File> &files)
{
    const QString next = note + QLatin1String(NextSuffix);
    QFile::remove(next);
    if (!appendToNote(next, files)) {
        QFile::remove(next);
        return false;
    }
    if (::rename(QFile::encodeName(next).constData(), QFile::encodeName(note).constData()) != 0) {
        ZxLoggerLite::writeWarning(QStringLiteral("ZDrovRecentFileProxy"),
                                   QStringLiteral("the note %1 of the files that wait to be recent cannot be replaced, "
                                                  "and keeps its lines: %2")
                                       .arg(note, QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(next);
        return false;
    }
    return true;
}

} // namespace

WaitingRecentFiles::WaitingRecentFiles()
    : m_note(notesFolder() + u'/' + QString::number(QCoreApplication::applicationPid()))
{
    // The notes are read and removed only in the shell's own folder: where a link in its place leads, nothing is.
    if (!os::isPrivateDir(notesFolder()))
        return;
    // A note under this process's own id is that of a shell that had the id before. Process ids say nothing of the
    // order of their shells: the note that was last written to goes last, and its files on top.
    QStringList adopted;
    const QDir::SortFlags oldestFirst = QDir::Time | QDir::Reversed;
    for (const QFileInfo &note : QDir(notesFolder()).entryInfoList(QDir::Files | QDir::NoSymLinks, oldestFirst)) {
        bool numbered = false;
        const QString name = note.fileName();
        // The next text of a note that a shell killed as it wrote it left: the note still holds each of its lines.
        if (name.endsWith(QLatin1String(NextSuffix))) {
            const qint64 pid = name.chopped(int(sizeof NextSuffix) - 1).toLongLong(&numbered);
            if (numbered && !isOtherLiveShell(pid))
                QFile::remove(note.filePath());
            continue;
        }
        const qint64 pid = name.toLongLong(&numbered);
        if (!numbered || isOtherLiveShell(pid))
            continue;
        m_files << readNote(note.filePath());
        adopted << note.filePath();
    }
    // Noted as this shell's own before the others' notes go, so that a kill in between loses none of them. Those that
    // cannot be noted so keep their notes, for the next start to take over once more.
    if (!m_files.isEmpty()) {
        const QList<File> files = std::exchange(m_files, {});
        for (const File &file : files) {
            if (!m_files.contains(file))
                m_files << file;
        }
        if (!replaceNote(m_note, m_files))
            return;
    }
    for (const QString &note : adopted) {
        if (note != m_note)
            QFile::remove(note);
    }
}

void WaitingRecentFiles::append(const QString &appName, const QStringList &paths)
{
    QList<File> files;
    for (const QString &path : paths)
        files << File{appName, path};
    m_files << files;
    appendToNote(m_note, files);
}

QList<WaitingRecentFiles::File> WaitingRecentFiles::take()
{
    return std::exchange(m_files, {});
}

void WaitingRecentFiles::written()
{
    if (!QFileInfo::exists(m_note) || !os::isPrivateDir(notesFolder()))
        return;
    if (m_files.isEmpty()) {
        QFile::remove(m_note);
        return;
    }
    // The lines of those that still wait take the note's place at once, so that a kill meanwhile loses none of them
    // and leaves none of the others to be recorded again; where they cannot, the note keeps the others' lines too.
    replaceNote(m_note, m_files);
}
