#include "damagedfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// Set-asides of one file that fall into one millisecond get a number each.
constexpr int MaxSameTimeNames = 100;

struct Listening
{
    std::mutex mutex;
    std::vector<DamagedFile> setAside;
    std::function<void(const DamagedFile &)> listener;
};

Listening &listening()
{
    // Never destroyed: files are read by late threads too.
    static auto *const state = new Listening;
    return *state;
}

void announce(const DamagedFile &file)
{
    Listening &state = listening();
    std::function<void(const DamagedFile &)> listener;
    {
        const std::lock_guard guard(state.mutex);
        state.setAside.push_back(file);
        listener = state.listener;
    }
    if (listener)
        listener(file);
}

FileIdentity identityFrom(const struct stat &info)
{
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

// Moves the file without replacing one that bears the new name already.
bool moveWithoutReplacing(const QString &from, const QString &to)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from), AT_FDCWD, QFile::encodeName(to), RENAME_NOREPLACE) == 0;
}

// Gives the file \a from the name \a to as well, without replacing one that bears it already; a file system without
// links gets a copy, which a kill may leave short, while the file itself stays whole in its place.
bool keepWithoutReplacing(const QString &from, const QString &to)
{
    if (::link(QFile::encodeName(from), QFile::encodeName(to)) == 0)
        return true;
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK)
        return false;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        errno = EEXIST;
        return false;
    }
    if (QFile::copy(from, to))
        return true;
    errno = EIO;
    return false;
}

// A copy of the file that an earlier keeping in place left, where the file is still the one that it kept. A link
// that leads to the file is no copy: the file that replaces it would take the link along.
QString earlierCopyOf(const QString &path)
{
    const QFileInfo file(path);
    const FileIdentity identity = identityOf(path);
    for (const QString &name : QDir(file.path())
                                   .entryList({file.fileName() + QStringLiteral(".damaged-*")},
                                              QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString copy = file.path() + u'/' + name;
        if (identityOf(copy) == identity)
            return copy;
    }
    return {};
}

// A file that stays damaged is met again at each read or write that looks at it: the log names each reason once.
// Whether this was the first time.
bool warnOnce(const QString &notice)
{
    static std::mutex mutex;
    static auto *const warned = new QSet<QString>;
    {
        const std::lock_guard guard(mutex);
        if (warned->contains(notice))
            return false;
        warned->insert(notice);
    }
    qWarning("%s", qUtf8Printable(notice));
    return true;
}

QString capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

DamagedFile failed(const QString &path, const QString &what, const QString &reason, const QString &why)
{
    return {QString(),
            QStringLiteral("%1 %2 is damaged (%3) and stays where it is: %4").arg(capitalised(what), path, reason, why),
            QString(),
            QString(),
            QString(),
            QString()};
}

} // namespace

FileIdentity identityOf(int descriptor)
{
    struct stat info;
    return ::fstat(descriptor, &info) == 0 ? identityFrom(info) : FileIdentity();
}

FileIdentity identityOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path), &info) == 0 ? identityFrom(info) : FileIdentity();
}

DamagedFile setAsideDamaged(const QString &path, const QString &what, const QString &reason, const FileIdentity &readAs,
                            SetAside how)
{
    DamagedFile result;
    const QString replacedSince =
        QStringLiteral("%1 %2 was damaged (%3) and has been replaced since").arg(capitalised(what), path, reason);
    if (!readAs.isEmpty() && identityOf(path) != readAs) {
        // Another process has set it aside or replaced it already.
        result.notice = replacedSince;
        qWarning("%s", qUtf8Printable(result.notice));
        return result;
    }
    // The user hears of a damaged file that stays, as of one that cannot be read, once for each reason.
    const auto stays = [&](const QString &why) {
        result = failed(path, what, reason, why);
        if (warnOnce(result.notice))
            announce({QString(), result.notice, what, path, QStringLiteral("%1; %2").arg(reason, why), QString()});
    };
    // A link in the file's place would be moved aside in place of the file and then replaced by the writer's new
    // file, which would no longer reach the one that the link leads to: both stay.
    struct stat info;
    if (::lstat(QFile::encodeName(path), &info) == 0 && S_ISLNK(info.st_mode)) {
        stays(QStringLiteral("it is a link to %1, which is left for you to mend").arg(QFile::symLinkTarget(path)));
        return result;
    }
    const bool inPlace = how == SetAside::KeepInPlace;
    const QString base = path + QStringLiteral(".damaged-")
                         + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    QString target = inPlace ? earlierCopyOf(path) : QString();
    const bool keptBefore = !target.isEmpty();
    if (!keptBefore)
        target = base;
    int error = 0;
    for (int number = 1; !keptBefore && number <= MaxSameTimeNames; ++number) {
        if (inPlace ? keepWithoutReplacing(path, target) : moveWithoutReplacing(path, target)) {
            error = 0;
            break;
        }
        error = errno;
        if (error != EEXIST)
            break;
        target = base + u'-' + QString::number(number);
    }
    if (error == ENOENT) {
        // Another process has set it aside or removed it meanwhile: no news for the user.
        result = failed(path, what, reason, QString::fromLocal8Bit(std::strerror(error)));
    } else if (error != 0) {
        // As in a folder that cannot be written.
        stays(QStringLiteral("it cannot be moved aside: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
        return result;
    } else if (!readAs.isEmpty() && identityOf(target) != readAs && inPlace) {
        // Another process put a sound file in its place between the look and the keeping: it stays there, and the
        // copy of it goes.
        QFile::remove(target);
        result.notice = replacedSince;
    } else if (!readAs.isEmpty() && identityOf(target) != readAs) {
        // Another process put a sound file in its place between the look and the move: that one goes back, or, where
        // yet another has come meanwhile, is kept under the new name rather than lost.
        if (moveWithoutReplacing(target, path))
            result.notice = replacedSince;
        else
            result = {target,
                      QStringLiteral("%1 %2 was replaced while its damaged version was set aside; that "
                                     "replacement is kept as %3")
                          .arg(capitalised(what), path, target),
                      QString(),
                      QString(),
                      QString(),
                      QString()};
    } else {
        result = {
            target,
            QStringLiteral("%1 %2 is damaged (%3); keeping it as %4").arg(capitalised(what), path, reason, target),
            what,
            QString(),
            QString(),
            QString()};
    }
    // One that stays where it was, as in a folder that cannot be written, is met again at each look.
    if (result.keptAs.isEmpty())
        warnOnce(result.notice);
    else
        qWarning("%s", qUtf8Printable(result.notice));
    if (!result.what.isEmpty())
        announce(result);
    return result;
}

void announceUnreadable(const QString &path, const QString &what, const QString &why)
{
    announce({QString(),
              QStringLiteral("%1 %2 cannot be read (%3) and stays where it is").arg(capitalised(what), path, why), what,
              path, why, QString()});
}

void announceUnwritable(const QString &path, const QString &what, const QString &why)
{
    announce({QString(),
              QStringLiteral("%1 %2 cannot be written (%3), and what is changed in it is not stored there")
                  .arg(capitalised(what), path, why),
              what, path, QString(), why});
}

void announceUnwritableOnce(const QString &path, const QString &what, const QString &why)
{
    static std::mutex mutex;
    static auto *const told = new QSet<QString>;
    const QString key = path + u'\n' + why;
    {
        const std::lock_guard guard(mutex);
        if (told->contains(key))
            return;
        told->insert(key);
    }
    announceUnwritable(path, what, why);
}

void setDamagedFileListener(std::function<void(const DamagedFile &)> listener)
{
    Listening &state = listening();
    std::vector<DamagedFile> earlier;
    {
        const std::lock_guard guard(state.mutex);
        state.listener = listener;
        earlier = state.setAside;
    }
    if (listener) {
        for (const DamagedFile &file : earlier)
            listener(file);
    }
}

} // namespace os
