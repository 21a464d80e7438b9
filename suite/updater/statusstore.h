#pragma once

#include <QString>

// What a run tells the shells, in the registry record that they read: the status key
// "Software/Tolvane/Rizoze/6.0/Common/updateinfo/cacheStatusInfo" and the group "updateinfo" of the common settings.
namespace updater::store {

namespace Status {
inline constexpr char StartDownload[] = "StartDownload";
inline constexpr char StartInstall[] = "StartInstall";
inline constexpr char FinishedInstall[] = "FinishedInstall";
inline constexpr char UpdateError[] = "UpdateError";
} // namespace Status

namespace Detail {
inline constexpr char DownloadFail[] = "downloadfail";
inline constexpr char InstallFail[] = "installfail";
inline constexpr char EnvLimit[] = "envlimit";
inline constexpr char NetError[] = "neterror";
inline constexpr char NotEnoughSpace[] = "notenoughspace";
// The package is not signed by a key that this installation trusts: fetching it again cannot help.
inline constexpr char Untrusted[] = "untrusted";
// The package, signed as it is, holds what may not be installed (an entry that would land outside its folder, another
// version than the feed names, no version at all): fetching it again brings the same package.
inline constexpr char BadPackage[] = "badpackage";
// A manual run found no feed set: there is nothing to update from, which no retry changes.
inline constexpr char NoFeed[] = "nofeed";
} // namespace Detail

void setRunningPid(qint64 pid);
void setStatus(const QString &status);
// The detail word that the shells choose their text by, and the reason in words, which they show beside it.
void setError(const QString &detail, const QString &reason);
void clearStatus();
// A run that ended well with nothing to do, such as a manual run whose feed offers nothing newer: no status and no
// detail, and the reason in words for the user who asked.
void setAnswer(const QString &reason);
// The version on offer and the feed that named it: the offer stands only while the setting names that feed.
void setNewVersion(const QString &version, const QString &feed);
QString newVersion();
// Takes back the offer of a version that the feed no longer names: its version, and the flag that has the next start
// offer to install a package downloaded for it.
void withdrawOffer();
// The feed's notice as the shell reads it: Base64 of its JSON with "+", "/" and "=" written as "_", "-" and ".".
void setPopContent(const QByteArray &noticeJson);
void setHaveNewPatch(bool have);
void setNeedClearOldVersions();

QString feed();
bool isAutoUpdateMode();

} // namespace updater::store
