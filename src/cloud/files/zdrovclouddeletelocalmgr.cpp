#include "zdrovclouddeletelocalmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "cloud/service/zdrovcloudsvrproxy_p.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zlumoeventobject.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "util/settings/log.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

const QLatin1String DeleteAfterUpload("deleteFileAfterToCloud");

bool isWritableFile(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && file.isWritable();
}

// Whether some main window shows the file in a tab.
bool isOpenInAnyWindow(const QString &path)
{
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        if (!window)
            continue;
        QStringList opened;
        QStringList unopened;
        window->findOpenStateFiles({path}, opened, unopened);
        if (opened.contains(path))
            return true;
    }
    return false;
}

} // namespace

ZDrovCloudDeleteLocalMgr::ZDrovCloudDeleteLocalMgr(ZDrovCloudSvrProxy *proxy)
    : QObject(proxy)
{
    if (!drovApp)
        return;
    if (ZDrovProcessHost *host = drovApp->processHost())
        connect(host, &ZDrovProcessHost::halvernNotify, this, &ZDrovCloudDeleteLocalMgr::slot_halvernNotify);
    for (ZDrovMainWindow *window : drovApp->mainWindows())
        watchSubPages(window);
    connect(drovApp, &ZDrovApplication::mainWindowAdded, this, &ZDrovCloudDeleteLocalMgr::slot_mainWindowAdded);
    if (proxy && proxy->lumoEventObject())
        connect(proxy->lumoEventObject(), &ZLumoEventObject::signal_notifyActionsMapDefault, this,
                &ZDrovCloudDeleteLocalMgr::slot_notifyActionsMapDefault);
}

void ZDrovCloudDeleteLocalMgr::slot_halvernNotify(const QString &type, const QMap<QString, QString> &args)
{
    if (type == DeleteAfterUpload)
        m_pendingByFileId.insert(args.value(QStringLiteral("fileId")), args.value(QStringLiteral("filePath")));
}

void ZDrovCloudDeleteLocalMgr::slot_subPageRemoved(ZDrovSubPage *subPage)
{
    const ZDrovCloudFilesStatusMgr *states = drovApp ? drovApp->cloudFilesStatusMgr() : nullptr;
    const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage);
    if (!states || !document)
        return;
    // A tab dragged into another window leaves this window's list as a closing one does, and a closing tab is still in
    // its page's list as it leaves: its file is judged once the removal has ended, and stays while a tab shows it.
    const QString path = document->getDocPath();
    const QMap<QString, QString> state = states->getItemData(os::pathKey(path));
    QTimer::singleShot(0, this, [this, path, state] { onDocumentGone(path, state); });
}

void ZDrovCloudDeleteLocalMgr::onDocumentGone(const QString &path, const QMap<QString, QString> &state)
{
    if (!drovApp || isOpenInAnyWindow(path))
        return;
    if (m_pendingPaths.contains(path)) {
        deleteLocalFile(path);
        removeRecentRecords(path);
        m_pendingPaths.removeOne(path);
    }

    if (state.value(QStringLiteral("isRoaming")).toInt() != 1)
        return;
    const QString fileId = state.value(QStringLiteral("fileId"));
    const QString filePath = state.value(QStringLiteral("filePath"));
    // Only a roaming document that has not become a cloud file of its own, and is not being transferred.
    if (fileId.toULongLong() != 0 || !state.value(QStringLiteral("taskId")).isEmpty()
        || state.value(QStringLiteral("fileState")).toInt() != 0)
        return;
    const auto pending = m_pendingByFileId.find(fileId);
    if (pending == m_pendingByFileId.end() || *pending != filePath || isOpenInAnyWindow(filePath))
        return;
    deleteLocalFile(filePath);
    deleteLocalFile(state.value(QStringLiteral("targetFilePath")));
    removeCloudRecord(state);
    m_pendingByFileId.erase(pending);
}

void ZDrovCloudDeleteLocalMgr::slot_mainWindowAdded(ZDrovMainWindow *window)
{
    watchSubPages(window);
}

void ZDrovCloudDeleteLocalMgr::slot_notifyActionsMapDefault(const QMap<QString, QString> &args)
{
    if (args.value(QStringLiteral("type")) != DeleteAfterUpload)
        return;
    const QString path = args.value(QStringLiteral("localPath"));
    // A window without documents reports every file as not open, so only a window that has it open counts.
    if (drovApp && !isOpenInAnyWindow(path)) {
        deleteLocalFile(path);
        removeRecentRecords(path);
        return;
    }
    m_pendingPaths.append(path);
}

bool ZDrovCloudDeleteLocalMgr::moveToRecycleBin(const QString &path)
{
    const bool moved = QFile::moveToTrash(path);
    writeLogInfo(QStringLiteral("%1, move to recycleBin result:%2")
                     .arg(QStringLiteral("ZDrovCloudDeleteLocalMgr::moveToRecycleBin"))
                     .arg(moved ? 1 : 0),
                 QStringLiteral("moveToRecycleBin"));
    return moved;
}

void ZDrovCloudDeleteLocalMgr::deleteLocalFile(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!isWritableFile(path)) {
        // A read-only file gets its owner's write right back; its other rights stay.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (!isWritableFile(path))
            return;
    }
    if (!moveToRecycleBin(path))
        QFile::remove(path);
}

void ZDrovCloudDeleteLocalMgr::removeRecentRecords(const QString &path)
{
    auto *proxy = qobject_cast<ZDrovCloudSvrProxy *>(parent());
    if (!drovApp || !proxy || path.isEmpty())
        return;
    const ardo::lumo::LumoIpcArg record =
        cloudproxy::lumoIpcArg(QStringLiteral("removeRecentRecords"), {{QStringLiteral("removeKeys"), path}});
    proxy->asynCallEx(QStringLiteral("lumoIpcCall"), QVariant::fromValue(record));
}

void ZDrovCloudDeleteLocalMgr::removeCloudRecord(const QMap<QString, QString> &state)
{
    auto *proxy = qobject_cast<ZDrovCloudSvrProxy *>(parent());
    if (!proxy)
        return;
    const auto text = [&state](const char *key) { return state.value(QLatin1String(key)).toStdString(); };
    ardo::lumo::RemoveArg record;
    record.__set_userId(text("userId"));
    record.__set_groupId(text("groupId"));
    record.__set_fileId(text("fileId"));
    record.__set_parentId(text("parentId"));
    record.__set_removeCompletely(true);
    record.__set_showErrorBubble(false);
    proxy->asynCallEx(QStringLiteral("remove"), QVariant::fromValue(record));
}

void ZDrovCloudDeleteLocalMgr::watchSubPages(ZDrovMainWindow *window)
{
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (ZDrovCentralSubPages *subPages = area ? area->subPages() : nullptr)
        connect(subPages, &ZDrovSubPages::subPageRemoved, this, &ZDrovCloudDeleteLocalMgr::slot_subPageRemoved,
                Qt::UniqueConnection);
}
