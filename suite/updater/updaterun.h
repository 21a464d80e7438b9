#pragma once

#include "commandline.h"

#include <QString>

namespace updater {

// One run of the updater: a check at the shell's start or end, an update that the user asked for, or the install of a
// package that an earlier check downloaded. Returns the exit code.
class UpdateRun
{
public:
    enum class Kind { Check, Manual, InstallDownloaded };

    explicit UpdateRun(const CommandLine &commandLine);

    int exec();

private:
    struct Feed
    {
        // The setting that named it, as it was read.
        QString source;
        QString version;
        QString package;
        qint64 size = 0;
        QByteArray notice;
    };
    enum class Outcome { Done, Failed };
    // A check does not report that the feed failed: the user asked for nothing.
    enum class Report { Always, UnlessCheck };

    Outcome run();
    Outcome readFeed(Feed &feed);
    Outcome downloadPackage(const Feed &feed);
    Outcome install(const QString &version, const QString &package);
    // A manual run whose feed offers nothing newer: records so for the shells, and is done.
    Outcome upToDate();
    // Takes back the offer of `version`, and the package that a check downloaded for it.
    void withdrawOffer(const QString &version);
    // Logs the failure, says it on the standard error and, as the report asks, records its detail and its reason for
    // the shells.
    Outcome fail(const QString &detail, const QString &why, Report report = Report::Always);
    bool startLauncher();

    QString packagePath(const QString &version) const;

    Kind m_kind = Kind::Check;
    QString m_from;
};

} // namespace updater
