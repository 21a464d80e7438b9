#pragma once

// An updatable installation of this build as 12.1.0.1, and a signed package of the same build saying that it is
// 12.1.0.2, with what the tests of its updates read: the updater's record and log, and the installed trees. The test's
// target defines DROV_BUILD_DIR, DROV_CMAKE and DROV_TEST_KEYS_DIR.

#include "os/registry.h"
#include "support/downloadserver.h"
#include "support/files.h"
#include "support/peer.h"
#include "support/shell/suiterun.h"
#include "support/testmain.h"
#include "zrt/dirs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace test {

inline constexpr char UpdateInfoKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo";
inline constexpr char UpdateStatusKey[] = "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo";

/// A value of the record that the updater writes for the shells.
inline QString updateStatus(const QString &name)
{
    return os::Registry(os::Hive::User, UpdateStatusKey).value(name).toString();
}

/// The updater's log, all days of it.
inline QString updaterLog()
{
    const QDir folder(zrt::dirs::officeHome() + "/update/log");
    QString text;
    for (const QString &name : folder.entryList({"ardoupdate_*.log"}, QDir::Files, QDir::Name))
        text += QString::fromUtf8(readFile(folder.filePath(name)));
    return text;
}

/// The messages of the updater's last run, in order. The self-updater that a shell's end starts beside it writes to
/// the same log, so a run's lines are those of the process that wrote its "Update Start.".
inline QStringList lastUpdaterRun()
{
    // A line is date, time, pid, level and message, separated by tabs.
    enum Field { PidField = 2, MessageField = 4 };
    const QStringList lines = updaterLog().split('\n', Qt::SkipEmptyParts);
    QString pid;
    QStringList messages;
    for (const QString &line : lines) {
        const QString message = line.section('\t', MessageField);
        if (message.startsWith("Update Start.")) {
            pid = line.section('\t', PidField, PidField);
            messages.clear();
        }
        if (!pid.isEmpty() && line.section('\t', PidField, PidField) == pid)
            messages << message;
    }
    return messages;
}

/// Every entry below the folder with its kind, mode and bytes' digest, so that two trees compare byte for byte.
inline QStringList describeTree(const QString &folder)
{
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo file(walk.next());
        const bool plain = file.isFile() && !file.isSymLink();
        const QByteArray content =
            plain ? QCryptographicHash::hash(readFile(file.filePath()), QCryptographicHash::Sha256).toHex()
                  : QByteArray(file.isSymLink() ? "link" : "dir");
        entries << QDir(folder).relativeFilePath(file.filePath()) + ' ' + QString::number(int(file.permissions()), 16)
                       + ' ' + content;
    }
    entries.sort();
    return entries;
}

/// Writes a feed at \a feed that offers the new version as \a package, with no notice, and makes it the one that the
/// updater reads; \a mode, when given, is the user's update mode.
inline void writeFeed(const QString &feed, const QString &version, const QString &package, qint64 size,
                      const QString &mode = {})
{
    const QJsonObject content{{"version", version}, {"package", package}, {"size", double(size)}};
    writeFile(feed, QJsonDocument(content).toJson());
    os::Registry settings(os::Hive::User, UpdateInfoKey);
    settings.setValue("UpdateFeed", feed);
    if (!mode.isEmpty())
        settings.setValue("UpdateMode", mode);
}

class UpdatableInstall
{
public:
    static constexpr char OldVersion[] = "12.1.0.1";
    static constexpr char NewVersion[] = "12.1.0.2";

    QString root() const { return m_work.filePath("root"); }
    QString versionDir(const QString &version) const { return root() + "/versions/" + version; }
    QString installDir(const QString &version) const { return versionDir(version) + "/lib/ardooffice"; }
    QString launcher() const { return root() + "/current/bin/ardo"; }
    QString updater() const { return installDir(OldVersion) + "/ardoupdate"; }
    QString package() const { return m_work.filePath("ardo.zpkg"); }
    QString workPath(const QString &name) const { return m_work.filePath(name); }

    /// Installs 12.1.0.1 as `current` and makes the package of 12.1.0.2; false with the reason in `error`.
    bool make(QString *error)
    {
        if (!install(versionDir(OldVersion), error))
            return false;
        resetToOldVersion();
        const QString next = m_work.filePath("next");
        if (!install(next, error))
            return false;
        writeFile(next + "/lib/ardooffice/version", QByteArray(NewVersion) + '\n');
        if (!pack(package())) {
            *error = "zpackage failed";
            return false;
        }
        return true;
    }

    /// A package of the new version at \a path that also holds \a count small files, which take a while to unpack.
    bool makeFilledPackage(const QString &path, int count) const
    {
        const QString filler = m_work.filePath("next/lib/ardooffice/filler");
        for (int i = 0; i < count; ++i)
            writeFile(filler + '/' + QString::number(i), QByteArray(200, char('a' + i % 26)));
        const bool made = pack(path);
        QDir(filler).removeRecursively();
        return made;
    }

    /// The old version alone, as `current`.
    void resetToOldVersion() const
    {
        QDir(versionDir(NewVersion)).removeRecursively();
        QFile::remove(root() + "/current");
        QFile::link("versions/" + QString(OldVersion), root() + "/current");
    }

    /// Serves \a bytes, by default the package, as "/ardo.zpkg" and offers them in a feed of the run's home folder.
    void offer(const SuiteRun &run, DownloadServer &server, const QString &mode = {}, QByteArray bytes = {}) const
    {
        if (bytes.isEmpty())
            bytes = readFile(package());
        server.addRoute("/ardo.zpkg", DownloadRoute(200, bytes));
        writeFeed(run.path("feed.json"), NewVersion, server.url("/ardo.zpkg").toString(), bytes.size(), mode);
    }

    /// Runs the check that a shell's end runs, from the old version.
    int check() const { return QProcess::execute(updater(), {"/from:zalend", "/source:zalend"}); }

    /// The run's programs that run from \a version.
    QList<qint64> processesOf(const SuiteRun &run, const QString &version) const
    {
        QList<qint64> found;
        for (const qint64 pid : run.processes()) {
            if (QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).startsWith(versionDir(version) + '/'))
                found << pid;
        }
        return found;
    }

private:
    bool pack(const QString &path) const
    {
        return QProcess::execute(QCoreApplication::applicationDirPath() + "/zpackage",
                                 {"make", DROV_TEST_KEYS_DIR "/test.key", m_work.filePath("next"), path})
               == 0;
    }

    static bool install(const QString &prefix, QString *error)
    {
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(DROV_CMAKE, {"--install", DROV_BUILD_DIR, "--prefix", prefix});
        const bool done = install.waitForFinished(Patience * 4) && install.exitStatus() == QProcess::NormalExit
                          && install.exitCode() == 0;
        if (!done)
            *error = QString::fromUtf8(install.readAll());
        return done;
    }

    QTemporaryDir m_work;
};

} // namespace test
