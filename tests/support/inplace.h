#pragma once

#include "os/damagedfile.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace test {

/// What a test puts in the place of a file or a folder that a program keeps for itself.
enum class InPlace { LinkToUsersFile, LinkToUsersFolder, Pipe, Folder, LinkToNothing, ClosedFile };

/// A file and a folder of the user's, which a link in a program's place may lead to, and which must stay as they are.
class UsersThings
{
public:
    explicit UsersThings(const QString &home)
        : file(home + QStringLiteral("/essay.txt"))
        , folder(home + QStringLiteral("/Shared"))
    {
        QDir().mkpath(folder);
        QFile essay(file);
        if (essay.open(QFile::WriteOnly))
            essay.write("The user's own words.\n");
        essay.close();
        QFile kept(folder + QStringLiteral("/notes.txt"));
        if (kept.open(QFile::WriteOnly))
            kept.write("notes");
        kept.close();
        ::chmod(QFile::encodeName(file).constData(), 0644);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        m_before = state();
    }

    /// The file's bytes and mode, and the folder's mode and listing.
    QString state() const
    {
        struct stat info;
        QString described;
        QFile essay(file);
        if (::stat(QFile::encodeName(file).constData(), &info) == 0 && essay.open(QFile::ReadOnly))
            described += QString::number(info.st_mode & 07777, 8) + u' ' + QString::fromUtf8(essay.readAll());
        if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
            described += u'\n' + QString::number(info.st_mode & 07777, 8) + u' '
                         + QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ');
        return described;
    }

    /// Whether both are as they were made.
    bool unchanged() const { return state() == m_before; }

    const QString file;
    const QString folder;

private:
    QString m_before;
};

/// Puts \a what at \a path, which must name nothing yet, making its folder first; false when it cannot.
inline bool putInPlace(const QString &path, InPlace what, const UsersThings &users)
{
    const QByteArray name = QFile::encodeName(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    switch (what) {
    case InPlace::LinkToUsersFile:
        return QFile::link(users.file, path);
    case InPlace::LinkToUsersFolder:
        return QFile::link(users.folder, path);
    case InPlace::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case InPlace::Folder:
        return QDir().mkdir(path);
    case InPlace::LinkToNothing:
        return QFile::link(path + QStringLiteral(".gone"), path);
    case InPlace::ClosedFile: {
        QFile file(path);
        return file.open(QFile::WriteOnly) && file.write("what it holds") > 0 && file.setPermissions({});
    }
    }
    return false;
}

/// A link in the place of a folder of the suite's own, to a folder of the user's, for as long as it lives: what stood
/// in that place is removed first.
class LinkToUsersFolder
{
public:
    explicit LinkToUsersFolder(const QString &place)
        : users(m_home.path())
        , place(place)
    {
        QDir(place).removeRecursively();
        QFile::remove(place);
        m_made = putInPlace(place, InPlace::LinkToUsersFolder, users);
    }
    ~LinkToUsersFolder() { QFile::remove(place); }
    LinkToUsersFolder(const LinkToUsersFolder &) = delete;
    LinkToUsersFolder &operator=(const LinkToUsersFolder &) = delete;

    bool made() const { return m_made; }
    /// Whether the link still leads to the user's folder, and the user's things are as they were made.
    bool leftAsItIs() const { return QFile::symLinkTarget(place) == users.folder && users.unchanged(); }
    /// What is at the place and what the user's things are, to tell what went wrong.
    QString state() const { return place + " -> " + QFile::symLinkTarget(place) + '\n' + users.state(); }

private:
    const QTemporaryDir m_home;
    bool m_made = false;

public:
    const UsersThings users;
    const QString place;
};

/// Each thing that a test puts in a place, with the name of its row.
inline QList<QPair<QString, InPlace>> inPlaceCases()
{
    return {{QStringLiteral("a link to a file of the user's"), InPlace::LinkToUsersFile},
            {QStringLiteral("a link to a folder of the user's"), InPlace::LinkToUsersFolder},
            {QStringLiteral("a pipe"), InPlace::Pipe},
            {QStringLiteral("a folder"), InPlace::Folder},
            {QStringLiteral("a link to nothing"), InPlace::LinkToNothing},
            {QStringLiteral("a file of mode 000"), InPlace::ClosedFile}};
}

/// A test's data: a column "inPlace" with a row for each. A test that meets the closed file as root holds itself to the
/// files' modes first (FileModesHeld), or skips that row.
inline void inPlaceRows()
{
    QTest::addColumn<InPlace>("inPlace");
    for (const auto &[name, what] : inPlaceCases())
        QTest::newRow(qPrintable(name)) << what;
}

/// The notices that this process gives of the file at a path, as one that the test put in its place, while it lives;
/// or, with Prefix, of every file whose path begins with it, as the files in a test's own folder. The notices come on
/// whichever thread meets the file, and one that is under way as this goes may still arrive: what they say is shared
/// with the listener and read under its lock.
class NoticesOfFile
{
public:
    enum Match { Exact, Prefix };

    explicit NoticesOfFile(const QString &path, Match match = Exact)
    {
        os::setDamagedFileListener([heard = m_heard, path, match](const os::DamagedFile &file) {
            if (match == Prefix ? file.path.startsWith(path) : file.path == path) {
                const std::lock_guard guard(heard->mutex);
                heard->told << file.notice;
                heard->unwritable << file.unwritable;
            }
        });
    }
    ~NoticesOfFile() { os::setDamagedFileListener({}); }
    NoticesOfFile(const NoticesOfFile &) = delete;
    NoticesOfFile &operator=(const NoticesOfFile &) = delete;

    /// The notices heard so far.
    QStringList told() const
    {
        const std::lock_guard guard(m_heard->mutex);
        return m_heard->told;
    }
    /// Beside each notice, why the file cannot be written; empty for a notice of another kind.
    QStringList unwritable() const
    {
        const std::lock_guard guard(m_heard->mutex);
        return m_heard->unwritable;
    }

private:
    struct Heard
    {
        std::mutex mutex;
        QStringList told;
        QStringList unwritable;
    };
    const std::shared_ptr<Heard> m_heard = std::make_shared<Heard>();
};

} // namespace test

Q_DECLARE_METATYPE(test::InPlace)
