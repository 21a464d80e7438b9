#pragma once

#include "files/cloudfiles.h"
#include "files/downloads.h"
#include "service/commands.h"

#include <QMap>
#include <QObject>

#include <functional>
#include <map>
#include <optional>
#include <string>

class CloudStore;
class LoginSession;
struct ActiveLogin;
namespace ardo::lumo {
class LumoReply;
}

// The cloud service's files on its channel: downloads into the cache, the upload of saved copies as new versions and
// their states, uploads of local files, removal, share links, the pages of a file's share state and versions, and the
// program's commands put, share and link.
class FileService : public QObject
{
    Q_OBJECT

public:
    using Map = std::map<std::string, std::string>;
    // Sends an event to every client: name, type name and payload.
    using Broadcast = std::function<void(const std::string &, const std::string &, const std::string &)>;

    FileService(CloudStore &store, LoginSession &session, QString pagesOrigin, Broadcast broadcast,
                QObject *parent = nullptr);
    ~FileService() override;

    void setPagesOrigin(const QString &origin);

    bool answers(const std::string &method) const;
    ardo::lumo::LumoReply call(const std::string &method, const std::string &typeName, const std::string &record);
    // The named functions of "lumoIpcCall" that it serves; their answers' "response" maps.
    bool answersLumoIpc(const std::string &method) const;
    Map lumoIpc(const std::string &method, const Map &arguments);
    // After each sign-in and sign-out: downloads of another account than the signed-in one end, and the saves that the
    // signed-in account's copies hold and the cloud has not taken go up.
    void loginChanged();

    static bool isFileCommand(const QString &command);
    // put, share and link, for the signed-in account.
    static commands::Result runCommand(CloudStore &store, qint64 accountId, const QJsonObject &request,
                                       QString *movedPath);
    // The notice to the shells that a local file now in the cloud may leave the disk.
    void announceMoved(const QString &localPath);

private:
    using Answer = ardo::lumo::LumoReply (FileService::*)(const std::vector<std::string> &arguments);
    using LumoIpcAnswer = Map (FileService::*)(const Map &arguments);

    void removeLeftoverParts();
    const ActiveLogin *login() const;
    qint64 accountId() const;
    // The file, when the signed-in account may see it, as the file's pages show it.
    std::optional<StoredFile> readableFile(qint64 fileId, bool *denied);

    ardo::lumo::LumoReply startFileDownTask(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply getAllDowningFileProgress(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply cancelTask(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply delRoamingfile(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply getFileState(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply getRoamingFileState(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply fileActionNotify(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply wakupUpload(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply notifyUploadRoamingDocument(const std::vector<std::string> &arguments);
    ardo::lumo::LumoReply uploadFileToCloud(const std::string &record);
    // A local document stored in the cloud is kept as its file, so that any process that opens it again, after a
    // crash, a restart or from another shell, finds the file and stores its saves there.
    void keepLocalUpload(const QString &path, qint64 fileId, qint64 version);
    // The file and version that the local document at \a path was last stored as by the account signed in.
    std::optional<CloudFiles::CacheCopy> localUploadOf(const QString &path);
    ardo::lumo::LumoReply remove(const std::string &record);
    ardo::lumo::LumoReply showFileShareDlg(const std::string &record);
    ardo::lumo::LumoReply showHistoryVersion(const std::string &record);
    // Opens the file's page of that kind in the browser, which stands in for the window the call asks for.
    ardo::lumo::LumoReply showFilePage(bool decoded, const std::string &fileId, const Map &extra, const QString &page);

    Map getFileInfoV5(const Map &arguments);
    Map getShareInfoByIdV5(const Map &arguments);
    Map getCompanyFilePermission(const Map &arguments);
    Map removeRecentRecords(const Map &arguments);

    // The state text of one cache copy, of the 25 fields that a state request reads.
    QString stateText(const QString &path, const CloudFiles::CacheCopy &copy, const StoredFile &file);
    // A save of a cache copy: stored as its file's next version when its bytes changed and its account is signed in,
    // else kept as a save that the cloud has not taken, which goes up once that account is signed in again. \a base,
    // when not 0, is the version that the save began from or that the user chose to replace.
    void copySaved(const QString &path, qint64 base = 0);
    // Stores a saved copy of the signed-in account as its file's next version when its bytes changed, unless a version
    // newer than the one that it began from has come meanwhile.
    void uploadCopy(const QString &path, qint64 base = 0);
    // The user whose cache holds a path, when it is a copy of a file's current version, and the file's id.
    static std::optional<std::pair<qint64, qint64>> currentCopyOf(const QString &path);
    std::optional<StoredCopy> storedCopy(const QString &path);
    // Writes the copy's record, in the transaction that is running when \a inTransaction; false when its account or
    // file is not known.
    bool writeCopy(const StoredCopy &copy, bool inTransaction = false);
    void uploadUnsentCopies();
    // The address that opens the file to those who may see it: its share link while sharing is on, else its page.
    QString linkUrl(const StoredFile &file) const;

    CloudStore &m_store;
    LoginSession &m_session;
    CloudFiles m_files;
    Downloads m_downloads;
    QString m_pagesOrigin;
    Broadcast m_broadcast;
};
