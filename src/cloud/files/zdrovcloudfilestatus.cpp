/*
 * Holds the upload state of one document and merges the service's partial answers into it.
 * initState() decides once whether the path is a cloud file or a local roaming one, which changes
 * how later status numbers and virtual paths are read. updateState() then takes over the fields
 * that are present, notes whether something changed, and ends by emitting the complete state as
 * one map. The manager stores that map and drops it when it equals the last one, so an emission
 * too many does no harm.
 */
#include "zdrovcloudfilestatus.h"

#include "dozovov/core/fileutils.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// The upload state of the service's "status" number: for a local roaming document only 1 to 3 are known.
int uploadStateOf(int status, bool localRoaming)
{
    // The same number can mean different things: 4 is Uploading for a cloud file but NoState for a
    // local roaming one. Text that is no number arrives here as 0 and gives NoState in both cases.
    if (localRoaming) {
        switch (status) {
        case 1:
            return ZDrovCloudFileStatus::Uploaded;
        case 2:
            return ZDrovCloudFileStatus::UploadFailed;
        case 3:
            return ZDrovCloudFileStatus::Uploading;
        default:
            return ZDrovCloudFileStatus::NoState;
        }
    }
    switch (status) {
    case 1:
        return ZDrovCloudFileStatus::Uploaded;
    case 2:
    case 6:
        return ZDrovCloudFileStatus::UploadFailed;
    case 3:
    case 4:
    case 5:
        return ZDrovCloudFileStatus::Uploading;
    default:
        return ZDrovCloudFileStatus::NoState;
    }
}

} // namespace

ZDrovCloudFileStatus::ZDrovCloudFileStatus(QObject *parent, const QString &path)
    : QObject(parent)
    , m_filePath(path)
{
}

QString ZDrovCloudFileStatus::filePath() const
{
    return m_filePath;
}

void ZDrovCloudFileStatus::initState(int state)
{
    // A path outside the cloud is shown under its own path until the service names a virtual one.
    // This sets the starting values without emitting anything.
    if (!dozovov::checkIsCloudFile(m_filePath)) {
        m_isLocalRoaming = true;
        m_isRoaming = true;
        m_virtualPath = m_filePath;
    }
    m_fileState = state;
    m_uploadPercent = state == Uploading && !m_isLocalRoaming ? 0 : -1;
}

QString ZDrovCloudFileStatus::requestEntry() const
{
    // With task id 42 the entry for "D:\a.ofd" is "D:\a.ofd|false|false|42". Until the service has
    // sent a task id, it ends in the last bar.
    return m_filePath + QStringLiteral("|false|false|") + m_taskId;
}

void ZDrovCloudFileStatus::updateState(const QMap<QString, QString> &state)
{
    // Takes a present value that differs, unless it is empty and must not be.
    const auto take = [this, &state](const char *key, QString &field, bool emptyCounts) {
        const auto found = state.constFind(QLatin1String(key));
        if (found == state.cend() || (!emptyCounts && found->isEmpty()) || *found == field)
            return;
        field = *found;
        m_changed = true;
    };

    const auto vpath = state.constFind(QStringLiteral("vpath"));
    // A local roaming document accepts only a virtual path with the OFD suffix, and otherwise
    // keeps the path it has.
    if (vpath != state.cend() && !vpath->isEmpty() && *vpath != m_virtualPath
        && (!m_isLocalRoaming || QFileInfo(*vpath).suffix() == QLatin1String("ofd"))) {
        m_virtualPath = *vpath;
        m_changed = true;
    }
    take("modifier", m_modifier, false);
    take("newversionpath", m_newVersionFilePath, true);
    take("fileVersion", m_fileVersion, true);
    take("fileVersionTime", m_fileVersionTime, false);
    take("error_message", m_errorMessage, true);
    take("historyId", m_historyId, true);

    const auto status = state.constFind(QStringLiteral("status"));
    // The status has to be settled before the retry and old version steps below, since both look
    // at the resulting state and may replace it.
    if (status != state.cend() && !status->isEmpty()) {
        const int next = uploadStateOf(status->toInt(), m_isLocalRoaming);
        // A state of none always counts as a change.
        if (next != m_fileState || next == NoState) {
            m_fileState = next;
            m_changed = true;
        }
    }
    const auto retry = state.constFind(QStringLiteral("can_retry"));
    // A failure that the service can retry is shown as an upload starting again: status "2" with
    // can_retry "true" passes through UploadFailed and ends as Uploading at 0 percent.
    if (retry != state.cend() && *retry == QLatin1String("true") && m_fileState == UploadFailed) {
        m_fileState = Uploading;
        m_uploadPercent = 0;
    }
    take("error_code", m_errorCode, true);

    const auto old = state.constFind(QStringLiteral("is_old_version"));
    if (old != state.cend()) {
        const bool isOld = *old == QLatin1String("true");
        // An old version counts as a change each time it is reported. It is never shown as
        // Uploaded, but a failed or running upload keeps its state.
        if (isOld || isOld != m_isOldVersion) {
            m_isOldVersion = isOld;
            if (isOld && m_fileState == Uploaded)
                m_fileState = NoState;
            m_changed = true;
        }
    }

    static const char *const IdKeys[] = {"taskId", "fileId",   "groupId",       "parentId",
                                         "upCode", "downCode", "targetFilePath"};
    // The ids are replaced together or not at all, so they cannot mix two answers. As
    // targetFilePath belongs to the third field group, a text of 19 fields leaves them alone and
    // one of 23 updates them. They do not mark a change by themselves.
    if (std::all_of(std::begin(IdKeys), std::end(IdKeys),
                    [&state](const char *key) { return state.contains(QLatin1String(key)); })) {
        m_taskId = state.value(QStringLiteral("taskId"));
        m_fileId = state.value(QStringLiteral("fileId"));
        m_groupId = state.value(QStringLiteral("groupId"));
        m_parentId = state.value(QStringLiteral("parentId"));
        m_targetFilePath = state.value(QStringLiteral("targetFilePath"));
        m_uploadCode = state.value(QStringLiteral("upCode")).toInt();
        m_downCode = state.value(QStringLiteral("downCode")).toInt();
    }
    take("fileSize", m_fileSize, false);
    take("lastModify", m_lastModify, false);
    take("newVersionFileMoidfy", m_newVersionFileModify, false);
    // The number that an older version's document shows as its own.
    take("oldFileVersion", m_oldFileVersion, false);
    notifyIfChanged();
}

void ZDrovCloudFileStatus::refreshState()
{
    // With a newer version waiting, or an old one open, the state is kept.
    if (m_newVersionFilePath.isEmpty() && !m_isOldVersion) {
        m_fileState = NoState;
        m_changed = true;
    }
    notifyIfChanged();
}

void ZDrovCloudFileStatus::notifyIfChanged()
{
    if (!m_changed)
        return;
    // Cleared before the signal, so a change made by a listener during the emission is not lost.
    m_changed = false;
    emit cloudFileStateChanged(m_filePath, stateMap());
}

QMap<QString, QString> ZDrovCloudFileStatus::stateMap() const
{
    // These names differ from the service's, "vpath" becoming "virtualPath" for instance, and the
    // manager's tests read them. Numbers and flags travel as text, flags as "1" or "0".
    return {
        {QStringLiteral("filePath"), m_filePath},
        {QStringLiteral("fileId"), m_fileId},
        {QStringLiteral("parentId"), m_parentId},
        {QStringLiteral("groupId"), m_groupId},
        {QStringLiteral("taskId"), m_taskId},
        {QStringLiteral("isRoaming"), flag(m_isRoaming)},
        {QStringLiteral("fileState"), QString::number(m_fileState)},
        {QStringLiteral("uploadPercent"), QString::number(m_uploadPercent)},
        {QStringLiteral("uploadCode"), QString::number(m_uploadCode)},
        {QStringLiteral("downCode"), QString::number(m_downCode)},
        {QStringLiteral("virtualPath"), m_virtualPath},
        {QStringLiteral("fileVersion"), m_fileVersion},
        {QStringLiteral("fileVersionTime"), m_fileVersionTime},
        {QStringLiteral("modifier"), m_modifier},
        {QStringLiteral("fileSize"), m_fileSize},
        {QStringLiteral("lastModify"), m_lastModify},
        {QStringLiteral("errorCode"), m_errorCode},
        {QStringLiteral("errorMessage"), m_errorMessage},
        {QStringLiteral("targetFilePath"), m_targetFilePath},
        {QStringLiteral("newVersionFileMoidfy"), m_newVersionFileModify},
        {QStringLiteral("newVersionFilePath"), m_newVersionFilePath},
        {QStringLiteral("isOldVersion"), flag(m_isOldVersion)},
        {QStringLiteral("oldFileVersion"), m_oldFileVersion},
        {QStringLiteral("historyId"), m_historyId},
    };
}
