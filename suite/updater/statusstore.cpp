/*
 * Keeps the update record in the common settings, under two groups of which the status group lies
 * inside the other. Each call opens its own settings object, so nothing is held here between
 * calls. UpdateRun writes status, offer and flags as a run advances, and reads back feed, mode and
 * offered version to choose its next step.
 */
#include "statusstore.h"

#include "zrt/settings.h"

namespace updater::store {
namespace {

constexpr char StatusGroup[] = "updateinfo/cacheStatusInfo";
constexpr char DetailValue[] = "ardoUpdateStatusDetail";
constexpr char ReasonValue[] = "ardoUpdateStatusReason";
constexpr char NewVersionValue[] = "ardoNewVersion";
constexpr char NewVersionFeedValue[] = "ardoNewVersionFeed";

zrt::ZCommonSettings statusKey()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup(StatusGroup);
    return settings;
}

zrt::ZCommonSettings updateInfo()
{
    zrt::ZCommonSettings settings;
    settings.beginGroup("updateinfo");
    return settings;
}

} // namespace

void setRunningPid(qint64 pid)
{
    // exec() stores the process id before run() and 0 once it has returned.
    statusKey().setValue("RunningPid", int(pid));
}

void setStatus(const QString &status)
{
    // A new status replaces the detail and the reason of an earlier error.
    statusKey().setValues({{"ardoUpdateStatus", status}, {DetailValue, QString()}, {ReasonValue, QString()}});
}

void setError(const QString &detail, const QString &reason)
{
    statusKey().setValues(
        {{"ardoUpdateStatus", QString(Status::UpdateError)}, {DetailValue, detail}, {ReasonValue, reason}});
}

void clearStatus()
{
    zrt::ZCommonSettings settings = statusKey();
    settings.remove("ardoUpdateStatus");
    settings.remove(DetailValue);
    settings.remove(ReasonValue);
}

// The reason stays until the next setStatus, setError or clearStatus.
void setAnswer(const QString &reason)
{
    zrt::ZCommonSettings settings = statusKey();
    settings.remove("ardoUpdateStatus");
    settings.remove(DetailValue);
    settings.setValue(ReasonValue, reason);
}

void setNewVersion(const QString &version, const QString &feed)
{
    // One write: a shell never reads the version beside another feed's name.
    statusKey().setValues({{NewVersionValue, version}, {NewVersionFeedValue, feed}});
}

QString newVersion()
{
    return statusKey().value(NewVersionValue).toString();
}

// Leaves the downloaded package alone: UpdateRun::withdrawOffer deletes that file after this call.
void withdrawOffer()
{
    zrt::ZCommonSettings settings = statusKey();
    settings.remove(NewVersionValue);
    settings.remove(NewVersionFeedValue);
    setHaveNewPatch(false);
}

void setPopContent(const QByteArray &noticeJson)
{
    QByteArray text = noticeJson.toBase64();
    // This swaps the two signs of the usual URL-safe Base64: the bytes FB FF encode to "+/8=" and
    // are stored as "_-8.".
    text.replace('+', '_').replace('/', '-').replace('=', '.');
    zrt::ZCommonSettings settings = updateInfo();
    settings.setValue("Pop/PopContent", QString::fromLatin1(text));
}

void setHaveNewPatch(bool have)
{
    updateInfo().setValue("HaveNewPatch", have ? "true" : "false");
}

void setNeedClearOldVersions()
{
    updateInfo().setValue("NeedClearOldVersions", "1");
}

QString feed()
{
    // A setting of blanks alone counts as no feed, since exec() tests for an empty string.
    return updateInfo().value("UpdateFeed").toString().trimmed();
}

bool isAutoUpdateMode()
{
    // The match is exact, so an unset mode or "Auto" leaves a Check run at recording the offer,
    // without a download.
    return updateInfo().value("UpdateMode").toString() == QLatin1String("auto");
}

} // namespace updater::store
