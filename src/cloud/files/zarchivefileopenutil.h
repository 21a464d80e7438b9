#pragma once

#include <QObject>

/// Hands archives to the suite's compress plug-in while the remote configuration allows it.
class ZArchiveFileOpenUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 RemoteProject = 60;
    static constexpr qint64 RemoteItem = 65852;

    static ZArchiveFileOpenUtil *instance();

    /// True when the plug-in was started for the file. Unless \a skipSuffixCheck, only 7z, rar and zip files go.
    bool openArchiveFiles(const QString &filePath, const QString &action, bool skipSuffixCheck);

public slots:
    /// Reads the switch again when the remote configuration's item changes.
    void onDataFetch(qint64 project, qint64 item);
    /// The switch; for callers by name. Neither argument is read.
    bool isSupportArchiveFileOpen(const QString &fileName, QString &reason);

private:
    ZArchiveFileOpenUtil();

    bool m_enableInternalCompress = false;
};
