#pragma once

#include <QString>
#include <QVariant>

// What the proxy's files share: the keys and names that the shell and the updater agree on.
namespace ardoupdate {

// The keys that the updater writes, below the user's root.
inline const QString StatusKey = QStringLiteral("Software\\Tolvane\\Rizoze\\6.0\\Common\\updateinfo\\cacheStatusInfo");
inline const QString PackageKey = QStringLiteral("Software\\Tolvane\\Rizoze\\6.0\\zpacket\\usersetting");

// Held while a run of the updater is under way.
inline const QString SessionMutex = QStringLiteral("Global\\_UPD_Session_MutexName_");
inline const QString ProcessName = QStringLiteral("ardoupdate");

// The status store's values.
inline const QString NewVersion = QStringLiteral("ardoNewVersion");
// The feed that named it, as the setting read when the updater found it.
inline const QString NewVersionFeed = QStringLiteral("ardoNewVersionFeed");
inline const QString Status = QStringLiteral("ardoUpdateStatus");
inline const QString StatusDetail = QStringLiteral("ardoUpdateStatusDetail");
// The updater's reason for its error, in words, which the failed page shows beside its text.
inline const QString StatusReason = QStringLiteral("ardoUpdateStatusReason");
inline const QString RunningPid = QStringLiteral("RunningPid");
inline const QString QuitByElevated = QStringLiteral("quitbyelevated");
inline const QString NextOpen = QStringLiteral("autoupdate_next_open");

// Status words and details.
inline const QString StartUpdate = QStringLiteral("StartUpdate");
inline const QString StartDownload = QStringLiteral("StartDownload");
inline const QString UpdateError = QStringLiteral("UpdateError");
inline const QString FinishedUpdate = QStringLiteral("FinishedUpdate");
inline const QString PatchRunning = QStringLiteral("PatchRunning");
inline const QString Unknown = QStringLiteral("Unknown");

QString updateArguments(const QString &source);

// A flag of the record: a value of another type, such as unreadable text, is false.
bool flagValue(const QVariant &value);

} // namespace ardoupdate
