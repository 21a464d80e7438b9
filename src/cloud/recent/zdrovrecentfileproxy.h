#pragma once

#include "dozovov/recent/zrecentfileproxy.h"
#include "zdrovexport.h"

#include <QPair>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QTimer;
class WaitingRecentFiles;
class ZRecentFileService;

/// The way to the user's recent files, favourites and roaming records. They are kept by the module "zrecentfile" or, in
/// editions that have one, by the document centre.
class ZDROV_EXPORT ZDrovRecentFileProxy : public ZRecentFileProxy
{
    Q_OBJECT

public:
    explicit ZDrovRecentFileProxy(QObject *parent = nullptr);
    ~ZDrovRecentFileProxy() override;

    bool isModuleActive();
    void activateModule();

    // Recent records
    void loadRecentRecords(RecordType type);
    void loadRecentRecordsWithArgs(RecordType type, const QVariantMap &arguments);
    bool isRecordLoaded(RecordType type);
    RecordInfoList recentRecords(RecordType type, int limit, bool existingOnly);
    QStringList getRecentLocalFiles();
    Q_SLOT bool containsRecord(const QString &key);
    void addRecentRecord(const QVariantMap &record);
    bool updateRecentRecord(const QVariantMap &record);
    /// Puts a local file that the user opened in \a appName at the top of the recent files, once. One that the list
    /// cannot take now waits to be recorded as those recorded later do.
    void recordOpenedLocalFile(const QString &appName, const QString &path);
    /// Records local files that the user opened in \a appName a little later, off the way to their document's window:
    /// at recordWaitingLocalFiles(), before any other file that is recorded, when the shell quits, or after a while
    /// when nothing asks for them sooner. A shell killed before then leaves them to the next start.
    void recordOpenedLocalFilesLater(const QString &appName, const QStringList &paths);
    void recordWaitingLocalFiles();
    void removeRecentRecord(const QString &key);
    void setRecentRecordPos(const QString &key, int position);
    void checkLocalRecordExist(RecordType type);
    void clearInvalidRecords(RecordType type);
    void setRecordFixed(const QString &key, bool fixed);
    bool recordFixedStatus(const QString &key);
    Q_SLOT QString getRecordParamKey(RecordParamKey key);

    // Records that roam with an account
    void updateRecentRoamingFiles(bool force, const QString &request, bool silent);
    void fetchMoreRecentRoamingFiles(const QString &request, int count, bool silent);
    RecordInfoList recentRoamingCloudRecords(int limit);
    Q_SLOT bool isRoamingDocument(const QString &path);

    // The account's favourites
    void loadCloudFavoriteItems();
    void setFavoriteItem(const QString &id, const QString &fileId, const QString &groupId, const QString &name,
                         const QString &kind);
    void cancelFavoriteItem(const QString &id, const QString &fileId, const QString &groupId);
    void dragDropFavoriteItem(const QString &id, const QString &afterId, const QString &beforeId);
    bool removeFavoriteRecord(const QString &key);
    void setRecordStarTag(const QString &key, bool starred);
    bool recordStarTagStatus(const QString &key);
    Q_SLOT void setItemFavoriteStatus(const QString &key, const QString &id, const QString &fileId,
                                      const QString &groupId, bool folder);
    Q_SLOT QString itemFavoriteIdStatus(const QString &key);
    Q_SLOT QString itemFavoriteFileIdStatus(const QString &key);
    Q_SLOT QString itemFavoriteGroupIdStatus(const QString &key);
    Q_SLOT bool itemFavoriteFolderStatus(const QString &key);

private:
    bool _tryLoadService();
    // Neither is ever null.
    std::shared_ptr<ZRecentFileService> service();
    std::shared_ptr<ZRecentFileService> backEnd();

    std::weak_ptr<ZRecentFileService> m_service;
    bool m_loaded = false;
    void awaitWaitingLocalFiles();
    /// Writes the records of the files that wait, oldest first, and whether there were any; their note stays, and
    /// those that the list does not take wait on.
    bool writeWaitingLocalFiles();
    /// Writes the file's record, leaving the files that wait as they are; whether the list holds it then, or has been
    /// handed it to store.
    bool writeLocalFileRecord(const QString &appName, const QString &path);
    /// The note of the files that wait goes, or loses their lines, once the list holds them: when what was handed over
    /// to be stored is stored, waited for up to \a waitMs. Those that the list did not take wait on.
    void noteWrittenOnceStored(int waitMs = 0);
    /// The shell's quit records the files that wait, and waits a while for what was handed over to be stored.
    void recordAtQuit();

    std::unique_ptr<WaitingRecentFiles> m_waitingLocalFiles;
    QTimer *m_waitingLocalFilesTimer = nullptr;
    /// The files (the application and the path) whose records were handed over to be stored, with the key of each
    /// record, and whether the note is to be brought up to date once they are stored.
    QList<QPair<QPair<QString, QString>, QString>> m_handedOver;
    bool m_noteToBeWritten = false;
    QTimer *m_storedTimer = nullptr;
    bool m_recordsAtQuit = false;
};
