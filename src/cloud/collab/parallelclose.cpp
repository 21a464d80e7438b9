/*
 * Tracks the files whose collaboration is being closed in one process-wide set.
 * beginParallelClose() adds an id, endParallelClose() takes it out and isParallelClosing() looks
 * it up, and all three first ask the same switch.
 */
#include "parallelclose.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/account/zlumoipclogincache.h"
#include "dozovov/remote/zlantrel.h"

namespace {

constexpr qint64 SwitchProject = 60;
constexpr qint64 SwitchGroup = 54887;
constexpr char SwitchKey[] = "parallelCloseCollaboration";

bool readParallelCloseCollaborationSwitch()
{
    const ZLantrel *lantrel = ZLantrel::getInstance();
    const ZLantrelDataPtr data = lantrel ? lantrel->getData(SwitchProject, SwitchGroup) : nullptr;
    if (!data || !data->isValid())
        return false;
    return data->items().value(QLatin1String(SwitchKey)).toBool(false);
}

} // namespace

QSet<QString> &parallelCloseCollaborationState()
{
    static QSet<QString> files;
    return files;
}

bool isParallelCloseCollaborationEnabled()
{
    // The first call fixes this value for the whole process, and missing remote data counts as
    // off, so that call must not come before the data is there. The login below is checked anew on
    // each call.
    static const bool value = readParallelCloseCollaborationSwitch();
    if (ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr) {
        ZLumoIpcLoginCache login;
        cloud->getUserLoginInfo(&login);
        if (login.isMultiAccount)
            return false;
    }
    return value;
}

void beginParallelClose(const QString &fileId)
{
    // A set does not count: after two begins for one file, a single end removes it.
    if (!fileId.isEmpty() && isParallelCloseCollaborationEnabled())
        parallelCloseCollaborationState().insert(fileId);
}

void endParallelClose(const QString &fileId)
{
    QSet<QString> &files = parallelCloseCollaborationState();
    if (!fileId.isEmpty() && isParallelCloseCollaborationEnabled() && !files.isEmpty())
        files.remove(fileId);
}

bool isParallelClosing(const QString &fileId)
{
    return !fileId.isEmpty() && isParallelCloseCollaborationEnabled()
           && parallelCloseCollaborationState().contains(fileId);
}
