#pragma once

#include <QMap>
#include <QObject>

/// The upload state of one tracked cloud or roaming document, fed by the cloud service's replies. It publishes its
/// whole state whenever something of it changed.
class ZDrovCloudFileStatus : public QObject
{
    Q_OBJECT

public:
    /// The upload states as the tabs show them.
    enum FileState { NoState = 0, Uploading = 1, Uploaded = 2, UploadFailed = 3 };

    ZDrovCloudFileStatus(QObject *parent, const QString &path);

    QString filePath() const;
    /// Called once, right after construction; publishes nothing.
    void initState(int state);
    /// The document's entry of a state request: "<path>|false|false|<task id>".
    QString requestEntry() const;
    /// Applies a state that the cloud service reported.
    void updateState(const QMap<QString, QString> &state);
    /// Forgets the file's state unless a newer version is pending or the document is an older one, and publishes.
    void refreshState();
    /// Publishes the state when something changed since the last time.
    void notifyIfChanged();

signals:
    void cloudFileStateChanged(const QString &path, const QMap<QString, QString> &state);

private:
    QMap<QString, QString> stateMap() const;

    QString m_filePath;
    bool m_isLocalRoaming = false;
    bool m_changed = false;
    int m_fileState = NoState;
    QString m_virtualPath;
    int m_uploadPercent = -1;
    QString m_modifier;
    QString m_newVersionFilePath;
    QString m_newVersionFileModify;
    QString m_fileVersion;
    QString m_fileVersionTime;
    QString m_lastModify;
    bool m_isOldVersion = false;
    QString m_oldFileVersion;
    QString m_errorCode;
    QString m_errorMessage;
    bool m_isRoaming = false;
    QString m_historyId;
    QString m_taskId;
    QString m_fileId;
    QString m_groupId;
    QString m_parentId;
    int m_uploadCode = 0;
    int m_downCode = 0;
    QString m_targetFilePath;
    QString m_fileSize;
};
