#include "zapmsdkclient.h"

#include "dozovov/plugin/zpluginconfig.h"
#include "os/programs.h"
#include "zrt/dirs.h"
#include "zrt/zlibrary.h"

namespace {

struct ProcessClient : ZApmSdkClient
{
};
Q_GLOBAL_STATIC(ProcessClient, processClient)

QFunctionPointer resolveEntry(const char *entry)
{
    if (os::isLibraryLoaded(ApmSdkLibrary))
        return os::resolveInLoadedLibrary(ApmSdkLibrary, entry);
    const QString folder = zpluginconfig::getPluginPath(ApmSdkLibrary);
    zrt::zsafe::ZLibrary library(folder + '/' + zrt::getLibFileName(ApmSdkLibrary));
    return !folder.isEmpty() && library.loadPlugin() ? library.resolve(entry) : nullptr;
}

} // namespace

ZApmSdkClient::ZApmSdkClient()
    : m_dumpInfoReport(reinterpret_cast<DumpInfoReport *>(resolveEntry("apm_dumpInfoReport")))
{
}

const ZApmSdkClient *ZApmSdkClient::instance()
{
    return processClient();
}

void apmDumpInfoReport(const QString &reportName, int flag, const QMap<QString, QString> &info,
                       const QStringList &first, const QStringList &second)
{
    if (const ZApmSdkClient *client = ZApmSdkClient::instance(); client && client->dumpInfoReport())
        client->dumpInfoReport()(reportName, flag, info, first, second);
}
