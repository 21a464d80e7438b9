/*
 * Builds the names by which the processes of one user find each other. The socket, the launch
 * mutex and the launch records share the stem from makeObjectName(), while a crash record is told
 * apart by its client's process id.
 */
#include "objectnames.h"

#include "os/paths.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace zcrashdumper {
namespace {

constexpr char Guid[] = "{13A89DD7-E2AB-4887-8EBD-B708F4DC2775}";
// Programs carry no version of their own here.
constexpr char UnknownServerVersion[] = "99.9.9.9999";

QString accountName()
{
    passwd account{};
    passwd *found = nullptr;
    char storage[4096];
    getpwuid_r(geteuid(), &account, storage, sizeof storage, &found);
    return found ? QString::fromLocal8Bit(found->pw_name) : QString();
}

QString makeObjectName()
{
    return QString("ZCrashDumper.32.%1.%2.%3").arg(objectUserPart(accountName()), UnknownServerVersion, Guid);
}

} // namespace

QString objectUserPart(const QString &userName)
{
    constexpr int Head = 20, Tail = 10;
    if (userName.isEmpty())
        return "unknown";
    // A name of 30 characters stays whole; one of 31 loses its 21st.
    return userName.size() > Head + Tail ? userName.left(Head) + userName.right(Tail) : userName;
}

// The first call looks up the account and allocates; later ones just return the stored pointer.
const char *pipeName()
{
    // Never freed, since a crash can come while the process exits.
    static const char *const path = qstrdup(QFile::encodeName(os::socketPath(makeObjectName())).constData());
    return path;
}

QString launchMutexName()
{
    return "Launcher." + makeObjectName();
}

QString launchRecordsName()
{
    return "LaunchRecords." + makeObjectName();
}

QString crashInfoName(qint64 clientPid)
{
    return QString("ZCrashInfo.%1.%2").arg(clientPid).arg(Guid);
}

} // namespace zcrashdumper
