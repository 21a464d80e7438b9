#include "zarchivefileopenutil.h"

#include "dozovov/remote/zlantrel.h"
#include "zrt/dirs.h"
#include "zrt/zcc.h"
#include "zrt/zprocess.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr char SwitchKey[] = "enableInternalZuzidaveduru";
constexpr char ArchiveSuffixes[] = "7z;rar;zip";
constexpr char ConfigKeyPrefix[] = "ardooffice/plugins/zuzidaveduru";

} // namespace

ZArchiveFileOpenUtil::ZArchiveFileOpenUtil()
{
    ZLantrel *remote = ZLantrel::getInstance();
    if (!remote)
        return;
    remote->addWatch(RemoteProject, RemoteItem, this, &ZArchiveFileOpenUtil::onDataFetch);
    bool initialised = false;
    bool succeeded = false;
    remote->checkProjectInited(RemoteProject, initialised, succeeded);
    if (succeeded)
        onDataFetch(RemoteProject, RemoteItem);
}

ZArchiveFileOpenUtil *ZArchiveFileOpenUtil::instance()
{
    static ZArchiveFileOpenUtil util;
    return &util;
}

void ZArchiveFileOpenUtil::onDataFetch(qint64 project, qint64 item)
{
    ZLantrel *remote = ZLantrel::getInstance();
    const ZLantrelDataPtr data = remote ? remote->getData(project, item) : nullptr;
    if (!data)
        return;
    // Anything but a boolean leaves the switch as it was.
    const QJsonValue value = data->items().value(SwitchKey);
    if (value.isBool())
        m_enableInternalCompress = value.toBool();
}

bool ZArchiveFileOpenUtil::isSupportArchiveFileOpen(const QString &, QString &)
{
    return m_enableInternalCompress;
}

bool ZArchiveFileOpenUtil::openArchiveFiles(const QString &filePath, const QString &action, bool skipSuffixCheck)
{
    if (filePath.isEmpty())
        return false;
    if (!skipSuffixCheck) {
        const QString suffix = QFileInfo(filePath).suffix();
        if (!QString::fromLatin1(ArchiveSuffixes).split(';').contains(suffix, Qt::CaseInsensitive))
            return false;
    }
    const QString configKey = QLatin1String(ConfigKeyPrefix) + filePath;
    if (!m_enableInternalCompress) {
        zrt::zcc::flushRemove(configKey);
        return false;
    }
    return zrt::zsafe::ZProcess::StartDetach(zrt::dirs::launchExePath(),
                                             {"Run", "/InstanceId=ardocompress", "didividavadizur.dll", "/run_app_raw",
                                              "/app_id=ardocompress", "/action=" + action,
                                              "/file=" + QDir::toNativeSeparators(filePath)});
}
