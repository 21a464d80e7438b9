/*
 * Tracks the open OFD documents that belong to the cloud or roam, and keeps the last known cloud
 * and backup state for their paths. Window signals add and remove tracked items; a timer then asks
 * the cloud service about them, and each reply is parsed and handed to the item, whose change
 * signal comes back here. Reports from the document processes enter through that same slot, so
 * both sources end in one state map, and its listeners hear only of real differences. Login,
 * roaming and sync folder changes drop states from that map but leave the items tracked. The maps
 * share one form of path key, so each path must pass through keyOf() before a lookup.
 */
#include "zdrovcloudfilesstatusmgr.h"

#include "app/zdrovapplication.h"
#include "cloud/files/zdrovcloudfilestatus.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/lumorecords.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "dozovov/core/fileutils.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/window/zdrovcentralsubpages.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/paths.h"
#include "resourcemanagement/host/zdrovprocesshost.h"
#include "zrt/dirs.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaType>
#include <QSet>
#include <QTimer>

namespace {

const QLatin1String TeamFolder("Ardo Cloud\\Cloud Team Document");
const QLatin1String CloudScene("lumo");

// What a state request's reply amounts to. Only success has an effect; the failures tell the channel's trouble apart.
enum class StateReplyResult {
    Success = 0,
    ServerBlocking = 0xF0004,
    OtherFailure = 0xF0005,
    ChannelTransfer = 0xF0006,
    ConnectFailure = 0xF0007,
};

// The fields of a document's state text, by position, and how many fields a text needs for each group of them.
struct StateFieldGroup
{
    // The running total of the keys up to and including this group: 13, then 13 + 6 = 19, then 23,
    // then 25. parseStateText() relies on this to stay inside the field list, so a key added to a
    // group raises this number here and in the later groups.
    int minimumFields;
    std::initializer_list<const char *> keys;
};
// The key names are a contract with ZDrovCloudFileStatus::updateState(), which looks them up
// letter by letter, "newVersionFileMoidfy" included. A spelling changed on one side alone makes
// the field silently go missing.
const StateFieldGroup StateFieldGroups[] = {
    {13,
     {"status", "progress", "vpath", "newversionpath", "is_old_version", "modifier", "error_code", "error_message",
      "can_retry", "isFromTempFileBox", "isLocalCache", "historyId", "fileVersion"}},
    {19, {"taskId", "fileId", "groupId", "parentId", "upCode", "downCode"}},
    {23, {"targetFilePath", "fileSize", "lastModify", "newVersionFileMoidfy"}},
    {25, {"oldFileVersion", "fileVersionTime"}},
};
constexpr int MinimumStateFields = 13;

QString keyOf(const QString &path)
{
    return os::pathKey(path);
}

ZDrovCloudSvrProxy *cloudService()
{
    return drovApp ? drovApp->cloudService() : nullptr;
}

// The suffix after the last dot, as the cloud names a file's type.
QString suffixOf(const QString &path)
{
    // "a.b.ofd" gives "ofd", and a name without a dot gives an empty string, which matches no
    // suffix that the callers compare with.
    const int dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

StateReplyResult stateReplyResult(const std::map<std::string, std::string> &values)
{
    // A "logined" value of "true" decides at once, and any "error" beside it is not looked at.
    // Every other reply is a failure, including one that has neither value.
    const auto logined = values.find("logined");
    if (logined != values.end() && logined->second == "true")
        return StateReplyResult::Success;
    const auto error = values.find("error");
    const std::string text = error == values.end() ? std::string() : error->second;
    if (text == "waitWrittenError" || text == "waitReadError")
        return StateReplyResult::ChannelTransfer;
    if (text == "connectError")
        return StateReplyResult::ConnectFailure;
    if (text == "serverBlokingError")
        return StateReplyResult::ServerBlocking;
    return StateReplyResult::OtherFailure;
}

// The position runs on across the groups, and the first group that the text is too short for ends
// the parse. A text of 20 fields therefore fills the first 19 keys and its last field is ignored,
// while one of 12 fields gives an empty map.
QMap<QString, QString> parseStateText(const QStringList &fields)
{
    QMap<QString, QString> state;
    int position = 0;
    for (const StateFieldGroup &group : StateFieldGroups) {
        if (fields.size() < group.minimumFields)
            break;
        for (const char *key : group.keys)
            state.insert(QLatin1String(key), fields.at(position++));
    }
    return state;
}

// The arguments of a request about a saved document, with the version that its changes began from when known: an
// upload that names none goes by what the service last knew of the copy, which changes brought back from a backup or
// put over a newer version did not begin from.
QStringList withVersion(QStringList arguments, qint64 cloudVersion)
{
    // The version goes last, so the earlier arguments keep their places: {path, "saved"} with
    // version 7 becomes {path, "saved", "7"}, and with 0 it stays as it was.
    if (cloudVersion > 0)
        arguments << QString::number(cloudVersion);
    return arguments;
}

// The name under which the cloud service knows this program.
QString applicationNameForCloud()
{
    const QString name = QCoreApplication::applicationName();
    return name == QLatin1String("ardooffice") ? QStringLiteral("ardo") : name;
}

} // namespace

ZDrovCloudFilesStatusMgr::ZDrovCloudFilesStatusMgr(QObject *parent)
    : QObject(parent)
{
    init();
}

// The count is stored under a key that holds this process's id, so an entry left behind would go
// on counting documents of a process that has ended. The two nested groups lead to the entry that
// updateUserFileCount() writes.
ZDrovCloudFilesStatusMgr::~ZDrovCloudFilesStatusMgr()
{
    if (!m_clearCountOnExit)
        return;
    zrt::ZPluginsSettings settings;
    settings.beginGroup(QStringLiteral("halvern"));
    settings.beginGroup(QStringLiteral("user_file_count"));
    settings.remove(m_processKey);
}

void ZDrovCloudFilesStatusMgr::init()
{
    // The map type has to be known to Qt by name before it can travel through a queued connection
    // or a call made by name.
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString, QString>");
    m_processId = QCoreApplication::applicationPid();
    // The parent is preferred over the global application pointer, which serves only when the
    // parent is of another type or null. With neither, nothing is connected, and the manager still
    // answers lookups from its empty maps.
    ZDrovApplication *application = qobject_cast<ZDrovApplication *>(parent());
    if (!application)
        application = drovApp;
    if (ZDrovProcessHost *host = application ? application->processHost() : nullptr) {
        connect(host, &ZDrovProcessHost::subWindowAdded, this, &ZDrovCloudFilesStatusMgr::on_subWindowAdded);
        connect(host, &ZDrovProcessHost::subWindowDestroyed, this, &ZDrovCloudFilesStatusMgr::on_subWindowDestroyed);
        connect(host, &ZDrovProcessHost::cloudFileStateChanged, this,
                &ZDrovCloudFilesStatusMgr::on_subWindowCloudFileStateChanged);
        connect(host, &ZDrovProcessHost::backupFileStateChanged, this,
                &ZDrovCloudFilesStatusMgr::on_subWindowBackupFileStateChanged);
    }
    if (ZDrovCloudSvrProxy *cloud = application ? application->cloudService() : nullptr) {
        // A login change and a change of the user's settings both lead to a full re-evaluation, so
        // the slot needs no arguments and reads the present values from the service.
        connect(cloud, &ZDrovCloudSvrProxy::loginStatusChanged, this, &ZDrovCloudFilesStatusMgr::on_userInfoChanged);
        connect(cloud, &ZDrovCloudSvrProxy::userInfoChanged, this, &ZDrovCloudFilesStatusMgr::on_userInfoChanged);
    }
    const bool ofd = application && application->isOfdIndepentComponent();
    // For process 4321 the key is "ardoofd.4321" in the independent OFD component, and otherwise
    // the launch name followed by ".4321". It must be set before the first updateUserFileCount(),
    // which builds its value name from it once.
    m_processKey = (ofd ? QStringLiteral("ardoofd") : zrt::dirs::launchName()) + u'.' + QString::number(m_processId);
    m_clearCountOnExit = application && !application->isDrovShelllessMode() && zrt::zcmc::support("OfdComponent");
}

// An empty path or one already tracked is ignored, so callers may add the same document repeatedly
// without sending "opened" twice.
void ZDrovCloudFilesStatusMgr::addItem(const QString &path)
{
    const QString key = keyOf(path);
    if (path.isEmpty() || m_items.contains(key))
        return;
    // The manager is the item's QObject parent, so items still tracked at the end are deleted with
    // it. removeItem() deletes the others earlier.
    auto *status = new ZDrovCloudFileStatus(this, path);
    connect(status, &ZDrovCloudFileStatus::cloudFileStateChanged, this,
            &ZDrovCloudFilesStatusMgr::on_subWindowCloudFileStateChanged);
    status->initState(ZDrovCloudFileStatus::NoState);
    // The item must be in the map before the requests below, because they collect their paths from
    // it. Asking at once spares the new document the wait for the next timer tick.
    m_items.insert(key, status);
    updateUserFileCount();
    _requestAllCloudFileState();
    _requestAllRoamingFileState();
    _notifyCloudFileAction(path, QStringLiteral("opened"));
}

// The counterpart of addItem(): it does nothing for an empty or untracked path, so "closed" is
// sent only for a document that was tracked. The reported states are kept apart from the items,
// and on_subWindowDestroyed() removes those itself.
void ZDrovCloudFilesStatusMgr::removeItem(const QString &path)
{
    const QString key = keyOf(path);
    if (path.isEmpty() || !m_items.contains(key))
        return;
    // Taking the item out before deleting it means the count that follows never meets a dangling
    // pointer.
    delete m_items.take(key);
    updateUserFileCount();
    _notifyCloudFileAction(path, QStringLiteral("closed"));
}

ZDrovCloudFileStatus *ZDrovCloudFilesStatusMgr::getItem(const QString &path) const
{
    return m_items.value(keyOf(path));
}

// An unknown key gives an empty map, which the tests below treat as a document without cloud
// state.
QMap<QString, QString> ZDrovCloudFilesStatusMgr::getItemData(const QString &key) const
{
    return m_states.value(key);
}

QMap<QString, QString> ZDrovCloudFilesStatusMgr::getBackupItemData(const QString &key) const
{
    return m_backupStates.value(key);
}

bool ZDrovCloudFilesStatusMgr::isCloudOrRoamingFile(const QString &key) const
{
    return isCloudOrRoamingFile(getItemData(key));
}

bool ZDrovCloudFilesStatusMgr::isCloudOrRoamingFile(const QMap<QString, QString> &state)
{
    // One sign is enough: a file id that reads as a nonzero number, a task id, or a nonzero file
    // state. A map with fileId "0", no taskId and fileState "0" gives false, and so does an empty
    // map, since missing values read as zero or empty.
    return state.value("fileId").toULongLong() != 0 || !state.value("taskId").isEmpty()
           || state.value("fileState").toInt() != 0;
}

bool ZDrovCloudFilesStatusMgr::isTeamFile(const QString &key) const
{
    const QMap<QString, QString> state = getItemData(key);
    return !state.isEmpty() && state.value(QStringLiteral("virtualPath")).startsWith(TeamFolder);
}

bool ZDrovCloudFilesStatusMgr::isBackupFile(const QString &key) const
{
    const QMap<QString, QString> state = getBackupItemData(key);
    // Only the presence of the three keys counts, not their values, so a backupState of "0" still
    // makes this a backup file.
    return !state.isEmpty() && state.contains(QStringLiteral("backupState"))
           && state.contains(QStringLiteral("backupTaskId")) && state.contains(QStringLiteral("backupFileId"));
}

bool ZDrovCloudFilesStatusMgr::isOfflineDocument(const QString &path) const
{
    // Without a signed-in account no document counts as offline, whatever its stored state says.
    zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    if (!sdk || !sdk->getAccount() || path.isEmpty())
        return false;
    return m_states.value(keyOf(path)).value(QStringLiteral("isOfflineDocument")).toInt() != 0;
}

bool ZDrovCloudFilesStatusMgr::isRoamingDocument(const QString &path) const
{
    if (!zrt::zcmc::enable(QStringLiteral("CloudDocs")))
        return false;
    ZDrovCloudSvrProxy *cloud = cloudService();
    // The suffix comes from the text of the path, and the file must exist on disk at the time of
    // the call. The answer can thus change between two polls, and the document then drops out of
    // the roaming request.
    return cloud && cloud->isAutoRoamingMode() && QFileInfo::exists(path) && suffixOf(path) == QLatin1String("ofd")
           && !dozovov::checkIsCloudFile(path);
}

bool ZDrovCloudFilesStatusMgr::handleConflictStatus(const QString &key, const QMap<QString, QString> &info)
{
    // No stored state means no conflict. Two states that both lack a fileId compare as equal empty
    // strings, so they do not conflict either.
    const auto found = m_states.constFind(key);
    if (found == m_states.cend() || found->value(QStringLiteral("fileId")) == info.value(QStringLiteral("fileId")))
        return false;
    m_states.remove(key);
    emit itemDataDeleted(key);
    return true;
}

bool ZDrovCloudFilesStatusMgr::handleFileSaveEvent(const QString &path, qint64 cloudVersion)
{
    // This comes first because it starts tracking a cloud path that is new after a save under
    // another name. The two calls that follow need no tracked item, but reach the service after
    // the document has been announced.
    _onSaveAs(path, cloudVersion);
    _notifyCloudFileAction(path, QStringLiteral("saved"), cloudVersion);
    _wakeupUpload(path, cloudVersion);
    return true;
}

void ZDrovCloudFilesStatusMgr::updataAllFileState()
{
    _requestAllCloudFileState();
    _requestAllRoamingFileState();
}

void ZDrovCloudFilesStatusMgr::notifyUpload(const QString &path, const QString &action, qint64 cloudVersion)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud)
        return;
    // The suffix test is skipped for "uploadFile" alone. The tracking test below holds for every
    // action, so a document has to be added before anything about it can be sent.
    if (action != QLatin1String("uploadFile") && !dozovov::checkIsArdoOfficeSupport(CloudScene, suffixOf(path)))
        return;
    if (!m_items.contains(keyOf(path)))
        return;
    cloud->asyncCall(QStringLiteral("notifyUploadRoamingDocument"),
                     withVersion({path, action, applicationNameForCloud()}, cloudVersion));
}

void ZDrovCloudFilesStatusMgr::on_subWindowAdded(qint64 windowWid, qint64, const QString &, const QString &path, bool,
                                                 bool, bool)
{
    // The window has to be hosted by a page already when this signal arrives, or it is taken for
    // another kind of window and ignored.
    if (!isOfdWindow(static_cast<WId>(windowWid)))
        return;
    if (dozovov::checkIsCloudFile(path) || isRoamingDocument(path)) {
        // addItem() goes first, because notifyUpload() drops untracked paths. For a local roaming
        // document the "open" below is also the only announcement, as the "opened" that addItem()
        // sends is limited to cloud files.
        addItem(path);
        notifyUpload(path, QStringLiteral("open"));
    }
    // The timer is created once, with the first OFD window, even if that window's document is not
    // tracked. A tick with no matching document sends no request, since requestFileStates() stops
    // when it has only the process id.
    if (!m_refreshTimer) {
        m_refreshTimer = new QTimer(this);
        connect(m_refreshTimer, &QTimer::timeout, this, &ZDrovCloudFilesStatusMgr::onRefreshTimeOut,
                Qt::QueuedConnection);
        m_refreshTimer->start(RefreshIntervalMs);
    }
}

bool ZDrovCloudFilesStatusMgr::isOfdWindow(WId window) const
{
    if (!drovApp)
        return false;
    for (ZDrovMainWindow *mainWindow : drovApp->mainWindows()) {
        const ZDrovCentralArea *area = mainWindow ? mainWindow->centralArea() : nullptr;
        for (int index = 0; area && index < area->pageCount(); ++index) {
            const auto *page = qobject_cast<const ZDrovArdoPage *>(area->pageAt(index));
            // The first page found to host the window decides by its type, and the search does not
            // go on after it.
            if (page && page->isHostedWindow(qint64(window)))
                return page->type() == ZDrovPage::pageOfd;
        }
    }
    return false;
}

void ZDrovCloudFilesStatusMgr::on_subWindowDestroyed(int, qint64 id, const QString &)
{
    // The signal carries an id and no path, so the path is looked up among the sub pages, which
    // must still list the document at this point.
    const QString path = _getPathFromPagesByID(id);
    removeItem(path);
    m_states.remove(keyOf(path));
    m_backupStates.remove(keyOf(path));
}

void ZDrovCloudFilesStatusMgr::on_subWindowCloudFileStateChanged(const QString &path,
                                                                 const QMap<QString, QString> &info)
{
    const QString key = keyOf(path);
    // A message about roaming that the user removed by hand clears the state instead of storing
    // one. The deletion is announced only if a state was there, so a repeated message stays
    // silent.
    const bool manualRemoved = info.contains(QStringLiteral("isManualRoamingRemoved"))
                               && info.value(QStringLiteral("isManualRoamingRemoved")).toInt() == 1;
    if (manualRemoved) {
        if (m_states.remove(key) > 0)
            emit itemDataDeleted(key);
        return;
    }
    const auto found = m_states.constFind(key);
    // This comparison is what keeps polling quiet: an item may emit the same state on every tick,
    // and listeners hear of it only when some value differs. A new state replaces the old map
    // whole, without merging fields.
    if (found != m_states.cend() && *found == info)
        return;
    m_states.insert(key, info);
    emit itemDataChanged(key, info);
}

void ZDrovCloudFilesStatusMgr::on_subWindowBackupFileStateChanged(const QString &path,
                                                                  const QMap<QString, QString> &info)
{
    // A reply to a query tells the state without changing it.
    if (!info.contains(QStringLiteral("backupFromQuery")))
        m_backupStates.insert(keyOf(path), info);
    // Unlike the cloud state, this is passed on even when it repeats the stored one.
    emit itemBackupStatusChanged(path, info);
}

void ZDrovCloudFilesStatusMgr::on_userInfoChanged()
{
    // Signed out, all roaming states go. Signed in, only a mode other than "auto" drops the
    // automatically roaming ones, and the sync folders are then compared in either mode.
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (!cloud || !cloud->isLogined()) {
        _makeSureRoamingClean();
        return;
    }
    if (cloud->queryLoginInfo(QStringLiteral("roamingMode")).toString() != QLatin1String("auto"))
        _onRoamingSwitchClosed();
    _handleSyncFolderList(cloud->queryLoginInfo(QStringLiteral("localSyncFolderPathList")).toStringList());
}

void ZDrovCloudFilesStatusMgr::_onRequestAllCloudFileState(bool, const QString &id,
                                                           const ardo::lumo::ZRpcResponse &response)
{
    applyStateReply(id, response);
}

void ZDrovCloudFilesStatusMgr::_onRequestAllRoamingFileState(bool, const QString &id,
                                                             const ardo::lumo::ZRpcResponse &response)
{
    applyStateReply(id, response);
}

void ZDrovCloudFilesStatusMgr::applyStateReply(const QString &id, const ardo::lumo::ZRpcResponse &response)
{
    // The id ties a reply to the paths that its request named, so several requests may be under
    // way at once. A reply with an unknown id is ignored.
    const auto pending = m_pendingRequests.find(id);
    if (pending == m_pendingRequests.end())
        return;
    // The list is copied because erasing the entry ends the life of the original. The entry goes
    // before the result is examined, so failed requests do not pile up in the map.
    const QStringList paths = *pending;
    m_pendingRequests.erase(pending);
    if (stateReplyResult(response.values) != StateReplyResult::Success)
        return;
    QMap<QString, QString> states;
    for (const QString &path : paths) {
        // The service answers with one value per path, keyed by the path as UTF-8 text. A path
        // without an answer gets an empty string, which _updateAllState() passes over.
        const auto found = response.values.find(path.toStdString());
        states.insert(path, found == response.values.end() ? QString() : QString::fromStdString(found->second));
    }
    _updateAllState(states);
}

void ZDrovCloudFilesStatusMgr::_updateAllState(const QMap<QString, QString> &states)
{
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        // Empty parts must be kept, since a field is known only by its position: dropping one
        // would move all later values to the wrong keys. An empty text splits into a single field
        // and so falls below the minimum.
        const QStringList fields = it.value().split(u'|', Qt::KeepEmptyParts);
        if (fields.size() < MinimumStateFields)
            continue;
        // The document may have been closed between request and reply, in which case the lookup
        // gives null and its state is dropped.
        if (ZDrovCloudFileStatus *status = m_items.value(keyOf(it.key())))
            status->updateState(parseStateText(fields));
    }
}

QString ZDrovCloudFilesStatusMgr::_getPathFromPagesByID(qint64 id)
{
    if (!drovApp)
        return {};
    for (ZDrovMainWindow *window : drovApp->mainWindows()) {
        ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
        if (!area || !area->subPages())
            continue;
        for (const QPointer<ZDrovSubPage> &subPage : area->subPages()->subPageList()) {
            // A sub page that has been deleted leaves a null QPointer, for which the cast gives
            // null too, so it is skipped like a page of another type.
            const auto *document = qobject_cast<const ZDrovArdoSubPage *>(subPage.data());
            if (document && document->getID() == id)
                return document->getDocPath();
        }
    }
    return {};
}

void ZDrovCloudFilesStatusMgr::onRefreshTimeOut()
{
    updataAllFileState();
}

void ZDrovCloudFilesStatusMgr::updateUserFileCount()
{
    if (!zrt::zcmc::support(QStringLiteral("OfdComponent")))
        return;
    int count = 0;
    // Only cloud files with the OFD suffix count. Local roaming documents are tracked in the same
    // map but left out.
    for (const ZDrovCloudFileStatus *status : qAsConst(m_items)) {
        const QString path = status->filePath();
        if (dozovov::checkIsCloudFile(path) && suffixOf(path) == QLatin1String("ofd"))
            ++count;
    }
    // Being static, the name is built on the first call and kept for the life of the process.
    static const QString valueName = QStringLiteral("user_file_count/%1").arg(m_processKey);
    zrt::ZPluginsSettings settings;
    settings.beginGroup(QStringLiteral("halvern"));
    settings.setValue(valueName, QString::number(count));
}

void ZDrovCloudFilesStatusMgr::_getFileRequestData(QStringList &data, QStringList &paths, DocumentType type) const
{
    if (m_items.isEmpty())
        return;
    // The id is written before it is known whether any document matches, so a list of one entry
    // means that there is nothing to ask. Entry n + 1 of the data belongs to path n.
    data << QString::number(m_processId);
    for (const ZDrovCloudFileStatus *status : m_items) {
        const QString path = status->filePath();
        const bool asked = type == CloudDocument ? dozovov::checkIsCloudFile(path) : isRoamingDocument(path);
        if (!asked)
            continue;
        data << status->requestEntry();
        paths << path;
    }
}

void ZDrovCloudFilesStatusMgr::_requestAllCloudFileState()
{
    requestFileStates(CloudDocument, QStringLiteral("getFileState"), QStringLiteral("_onRequestAllCloudFileState"));
}

void ZDrovCloudFilesStatusMgr::_requestAllRoamingFileState()
{
    requestFileStates(RoamingDocument, QStringLiteral("getRoamingFileState"),
                      QStringLiteral("_onRequestAllRoamingFileState"));
}

void ZDrovCloudFilesStatusMgr::requestFileStates(DocumentType type, const QString &method, const QString &slot)
{
    QStringList data;
    QStringList paths;
    _getFileRequestData(data, paths, type);
    ZDrovCloudSvrProxy *cloud = cloudService();
    // The first entry is the process id alone.
    if (data.size() <= 1 || !cloud)
        return;
    // The slot is handed over by name, so renaming one of the two reply slots means changing the
    // text in its caller as well. The returned id is stored with the paths, and applyStateReply()
    // can use a reply only once that is done.
    m_pendingRequests.insert(cloud->asyncCall(method, data, this, slot), paths);
}

void ZDrovCloudFilesStatusMgr::_notifyCloudFileAction(const QString &path, const QString &action, qint64 cloudVersion)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (cloud && dozovov::checkIsCloudFile(path))
        cloud->asyncCall(QStringLiteral("fileActionNotify"), withVersion({path, action}, cloudVersion));
}

void ZDrovCloudFilesStatusMgr::_wakeupUpload(const QString &path, qint64 cloudVersion)
{
    ZDrovCloudSvrProxy *cloud = cloudService();
    if (cloud && dozovov::checkIsCloudFile(path))
        cloud->asyncCall(QStringLiteral("wakupUpload"), withVersion({path, QStringLiteral("true")}, cloudVersion));
}

void ZDrovCloudFilesStatusMgr::_onSaveAs(const QString &path, qint64 cloudVersion)
{
    if (!dozovov::checkIsCloudFile(path))
        return;
    // This must be read before addItem(), after which the path is always tracked and each save
    // would look like "save". A first save to a new cloud path sends "create", later ones "save".
    const bool isNew = !m_items.contains(keyOf(path));
    addItem(path);
    if (dozovov::checkIsArdoOfficeSupport(CloudScene, suffixOf(path)))
        notifyUpload(path, isNew ? QStringLiteral("create") : QStringLiteral("save"), cloudVersion);
}

void ZDrovCloudFilesStatusMgr::forgetStates(const std::function<bool(const QString &, const Strings &)> &forget)
{
    // The keys are chosen first: a listener of itemDataDeleted may report states again.
    QStringList keys;
    for (auto it = m_states.cbegin(); it != m_states.cend(); ++it) {
        if (forget(it.key(), it.value()))
            keys << it.key();
    }
    for (const QString &key : qAsConst(keys)) {
        // The state is removed before the signal goes out, so a listener that asks for the key
        // finds nothing there.
        m_states.remove(key);
        emit itemDataDeleted(key);
    }
}

void ZDrovCloudFilesStatusMgr::_makeSureRoamingClean()
{
    forgetStates([](const QString &, const Strings &state) { return state.value("isRoaming") == QLatin1String("1"); });
}

void ZDrovCloudFilesStatusMgr::_onRoamingSwitchClosed()
{
    // Documents that the user made roam by hand go on roaming.
    forgetStates([](const QString &, const Strings &state) {
        // A missing isManualRoaming reads as an empty string and so counts as not manual. That
        // holds for every state built by ZDrovCloudFileStatus::stateMap(), which has no such
        // field.
        return state.value("isRoaming") == QLatin1String("1") && state.value("isManualRoaming") != QLatin1String("1");
    });
}

void ZDrovCloudFilesStatusMgr::_handleSyncFolderList(const QStringList &folders)
{
    // The same folders in another order are no change.
    if (QSet<QString>(folders.cbegin(), folders.cend()) == QSet<QString>(m_syncFolders.cbegin(), m_syncFolders.cend()))
        return;
    // The first list is only remembered, as there is nothing to compare it with. An empty
    // remembered list counts as none: going from {A} to {} forgets states, while going from {} to
    // {B} does not.
    const bool first = m_syncFolders.isEmpty();
    m_syncFolders = folders;
    if (first)
        return;
    forgetStates([this](const QString &key, const Strings &) {
        // The stored key stands in for the path here. isOfflineDocument() turns it into a key
        // again, so the lookup depends on a key mapping to itself.
        return !dozovov::checkIsCloudFile(key) && !isOfflineDocument(key);
    });
}
