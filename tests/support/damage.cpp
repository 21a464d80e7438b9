/*
 * Makes the bad states of a file that tests put before a program, and reports what stands at a
 * path afterwards. One half works on bytes: a test writes what damaged() returns and finds the
 * copies kept beside the file with setAside(). The other half puts something unreadable at a path
 * with placeInstead(), while whyUnreadable() gives the matching message and describe() lets a test
 * compare before and after. Both halves feed data rows to test functions. holdProgramsToModes()
 * sets the one shared flag, which notAFileCases() reads, so it has to run before the rows are
 * made.
 */
#include "damage.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

QByteArray damaged(const QByteArray &sound, Damage damage, const QByteArray &wrongShape)
{
    switch (damage) {
    case Damage::CutShort:
        // Rounds down: 101 bytes leave the first 50.
        return sound.left(sound.size() / 2);
    case Damage::RandomBytes: {
        QByteArray bytes(sound.size(), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(QRandomGenerator::global()->bounded(256));
        // Whatever the dice give, it is no XML, no JSON and no database.
        bytes[0] = '\x01';
        return bytes;
    }
    case Damage::WrongShape:
        return wrongShape;
    }
    return {};
}

QStringList setAside(const QString &path)
{
    const QFileInfo file(path);
    QStringList kept;
    // The name becomes part of a wildcard pattern, so *, ? or [ in it would match as such.
    for (const QFileInfo &entry : QDir(file.path()).entryInfoList({file.fileName() + ".damaged-*"}, QDir::Files))
        kept << entry.filePath();
    return kept;
}

void damageRows()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("cut short") << Damage::CutShort;
    QTest::newRow("random bytes") << Damage::RandomBytes;
    QTest::newRow("of another shape") << Damage::WrongShape;
}

bool placeInstead(const QString &path, NotAFile what)
{
    const QByteArray name = QFile::encodeName(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    switch (what) {
    case NotAFile::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case NotAFile::LinkToNothing:
        // The link's target is the path with ".gone" added, and whyUnreadable() spells out the
        // same name, so the two must change together.
        return QFile::link(path + ".gone", path);
    case NotAFile::Folder:
        return QDir().mkdir(path);
    case NotAFile::Closed: {
        QFile file(path);
        // The mode is cleared last, on the open file: the descriptor keeps its right to write, so
        // buffered bytes still arrive when the file closes.
        return file.open(QFile::WriteOnly) && file.write("what it holds") > 0 && file.setPermissions({});
    }
    }
    return false;
}

QString whyUnreadable(const QString &path, NotAFile what)
{
    switch (what) {
    case NotAFile::Pipe:
        return QStringLiteral("a pipe is in its place");
    case NotAFile::LinkToNothing:
        return QStringLiteral("it is a link to %1.gone, which is not there").arg(path);
    case NotAFile::Folder:
        return QStringLiteral("a folder is in its place");
    case NotAFile::Closed:
        return QString::fromLocal8Bit(std::strerror(EACCES));
    }
    return {};
}

QString describe(const QString &path)
{
    struct stat info;
    // lstat looks at the link itself; stat would follow a link to nothing, fail, and report
    // "nothing".
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    const QString mode = QString::number(info.st_mode & 07777, 8);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link to ") + QFile::symLinkTarget(path);
    // Answered before the open below, which would wait on a pipe until somebody writes to it.
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a pipe, mode ") + mode;
    // A folder among the user's state is closed to others as the programs find it, as every folder there is.
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder holding ")
               + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ');
    QFile file(path);
    // Root reads it whatever its mode.
    return QStringLiteral("a file, mode %1: %2")
        .arg(mode, file.open(QFile::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("unread"));
}

namespace {
bool programsHeldToModes = false;
}

bool holdProgramsToModes()
{
    // Either right alone lets root read a closed file, so both must go. The bounding set takes
    // effect when a program is executed, so this process keeps the rights it has.
    programsHeldToModes = ::geteuid() != 0
                          || (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0
                              && ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0);
    return programsHeldToModes;
}

bool programsAreHeldToModes()
{
    return programsHeldToModes;
}

QList<QPair<QString, NotAFile>> notAFileCases()
{
    QList<QPair<QString, NotAFile>> cases{{QStringLiteral("a pipe"), NotAFile::Pipe},
                                          {QStringLiteral("a link to nothing"), NotAFile::LinkToNothing},
                                          {QStringLiteral("a folder"), NotAFile::Folder}};
    if (programsHeldToModes)
        cases.append({QStringLiteral("a file closed to its owner"), NotAFile::Closed});
    return cases;
}

void notAFileRows()
{
    QTest::addColumn<NotAFile>("notAFile");
    for (const auto &[name, what] : notAFileCases())
        QTest::newRow(qPrintable(name)) << what;
}

} // namespace test
