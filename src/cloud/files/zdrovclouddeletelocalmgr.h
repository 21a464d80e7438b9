#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>

class ZDrovCloudSvrProxy;
class ZDrovMainWindow;
class ZDrovSubPage;

/// Removes a document's local copy once the document has been uploaded to the cloud, as the document process or the
/// cloud service asks with the notice "deleteFileAfterToCloud". A copy that a window still shows waits for its tab to
/// close. The cloud-service proxy makes and owns it once the cloud module is ready.
class ZDrovCloudDeleteLocalMgr : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovCloudDeleteLocalMgr(ZDrovCloudSvrProxy *proxy);

public slots:
    void slot_halvernNotify(const QString &type, const QMap<QString, QString> &args);
    void slot_subPageRemoved(ZDrovSubPage *subPage);
    void slot_mainWindowAdded(ZDrovMainWindow *window);
    void slot_notifyActionsMapDefault(const QMap<QString, QString> &args);

private:
    /// Carries out what waited for the tab of \a path, with its cloud \a state as it was, unless a tab shows it still.
    void onDocumentGone(const QString &path, const QMap<QString, QString> &state);
    /// Moves the file to the user's trash; false when it could not.
    bool moveToRecycleBin(const QString &path);
    /// Deletes the file now when no window has it open, else once its last tab has closed.
    void deleteLocalFile(const QString &path);
    void removeRecentRecords(const QString &path);
    void removeCloudRecord(const QMap<QString, QString> &state);
    void watchSubPages(ZDrovMainWindow *window);

    QMap<QString, QString> m_pendingByFileId;
    QStringList m_pendingPaths;
};
