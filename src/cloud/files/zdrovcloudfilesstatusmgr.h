#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>
#include <qwindowdefs.h>

#include <functional>

class QTimer;
class ZDrovCloudFileStatus;
namespace ardo::lumo {
class ZRpcResponse;
}

/// The cloud and backup state of the open documents, from the document processes, the per-document upload states and
/// the cloud service, which it polls once a second while an OFD window is open. A key is the os::pathKey() of a
/// document's path.
class ZDrovCloudFilesStatusMgr : public QObject
{
    Q_OBJECT

public:
    /// Which tracked documents a state request asks about.
    enum DocumentType { CloudDocument = 0, RoamingDocument = 1 };
    static constexpr int RefreshIntervalMs = 1000;

    explicit ZDrovCloudFilesStatusMgr(QObject *parent = nullptr);
    ~ZDrovCloudFilesStatusMgr() override;

    void addItem(const QString &path);
    void removeItem(const QString &path);
    /// Null for a document that is not tracked.
    ZDrovCloudFileStatus *getItem(const QString &path) const;

    QMap<QString, QString> getItemData(const QString &key) const;
    QMap<QString, QString> getBackupItemData(const QString &key) const;
    bool isCloudOrRoamingFile(const QString &key) const;
    static bool isCloudOrRoamingFile(const QMap<QString, QString> &state);
    bool isTeamFile(const QString &key) const;
    bool isBackupFile(const QString &key) const;
    bool isOfflineDocument(const QString &path) const;
    /// A local OFD document that roams while automatic roaming is on.
    bool isRoamingDocument(const QString &path) const;

    /// Forgets the state of \a key when it belongs to another cloud file than \a info's; true when it did.
    bool handleConflictStatus(const QString &key, const QMap<QString, QString> &info);
    /// After the document process saved \a path: tracks a new cloud path and has the service upload it. \a
    /// cloudVersion, when not 0, is the version that the saved changes began from, which each request names: the
    /// service stores the save over no later one.
    bool handleFileSaveEvent(const QString &path, qint64 cloudVersion = 0);
    /// Asks the cloud service for the states of every tracked document.
    void updataAllFileState();
    /// Tells the cloud service about a roaming document: "open", "create", "save", or "uploadFile" for any suffix.
    /// \a cloudVersion, when not 0, is the version that a saved document's changes began from.
    void notifyUpload(const QString &path, const QString &action, qint64 cloudVersion = 0);

signals:
    void itemDataChanged(const QString &key, const QMap<QString, QString> &state);
    /// \a path is as the document process sent it.
    void itemBackupStatusChanged(const QString &path, const QMap<QString, QString> &state);
    void itemDataDeleted(const QString &key);

private slots:
    void on_subWindowAdded(qint64 windowWid, qint64 id, const QString &title, const QString &path, bool visible,
                           bool isOleDoc, bool flag);
    void on_subWindowDestroyed(int number, qint64 id, const QString &text);
    void on_subWindowCloudFileStateChanged(const QString &path, const QMap<QString, QString> &info);
    void on_subWindowBackupFileStateChanged(const QString &path, const QMap<QString, QString> &info);
    void on_userInfoChanged();
    void _onRequestAllCloudFileState(bool ok, const QString &id, const ardo::lumo::ZRpcResponse &response);
    void _onRequestAllRoamingFileState(bool ok, const QString &id, const ardo::lumo::ZRpcResponse &response);
    void _updateAllState(const QMap<QString, QString> &states);
    QString _getPathFromPagesByID(qint64 id);
    void onRefreshTimeOut();

private:
    using Strings = QMap<QString, QString>;

    void init();
    /// Whether the window is the one that an OFD page of some main window hosts.
    bool isOfdWindow(WId window) const;
    void requestFileStates(DocumentType type, const QString &method, const QString &slot);
    void applyStateReply(const QString &id, const ardo::lumo::ZRpcResponse &response);
    /// Forgets the states that \a forget picks, in the order of their keys, telling each.
    void forgetStates(const std::function<bool(const QString &key, const Strings &state)> &forget);
    void updateUserFileCount();
    void _getFileRequestData(QStringList &data, QStringList &paths, DocumentType type) const;
    void _requestAllCloudFileState();
    void _requestAllRoamingFileState();
    void _notifyCloudFileAction(const QString &path, const QString &action, qint64 cloudVersion = 0);
    void _wakeupUpload(const QString &path, qint64 cloudVersion = 0);
    void _onSaveAs(const QString &path, qint64 cloudVersion = 0);
    void _makeSureRoamingClean();
    void _onRoamingSwitchClosed();
    void _handleSyncFolderList(const QStringList &folders);

    QMap<QString, ZDrovCloudFileStatus *> m_items;
    QMap<QString, QStringList> m_pendingRequests;
    qint64 m_processId = 0;
    QMap<QString, QMap<QString, QString>> m_states;
    QMap<QString, QMap<QString, QString>> m_backupStates;
    QStringList m_syncFolders;
    QString m_processKey;
    bool m_clearCountOnExit = false;
    QTimer *m_refreshTimer = nullptr;
};
