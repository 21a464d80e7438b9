#pragma once

#include "pages/pageserver.h"
#include "store/storedfiles.h"

#include <QMap>
#include <QString>

#include <optional>

class CloudStore;
class LoginSession;

// The pages of the cloud's files: a file's page by its id or its share link, its share state and its versions, the
// link and download answers that the shell asks for, what the dock panels' page tells of a file, and the file's bytes.
// Each shows a file to whom CloudFiles::visibleFile lets see it, by its share's range, and the share state and the
// versions to its owner alone; the page server already serves only this user's connections.
class FilePages
{
public:
    FilePages(CloudStore &store, LoginSession &session);

    void setOrigin(const QString &origin);
    std::optional<PageServer::Answer> answer(const QByteArray &path);

    // The domain keys that name these pages' address beside those of the other service pages.
    static QMap<QString, QString> addresses(const QString &origin);

private:
    // The file by its id or its link, when the account signed in, or nobody, may see it.
    std::optional<StoredFile> shownFile(qint64 fileId, const QString &linkId) const;
    std::optional<PageServer::Answer> filePage(qint64 fileId, bool byLink, const QString &linkId);
    std::optional<PageServer::Answer> sharePage(qint64 fileId);
    std::optional<PageServer::Answer> historyPage(qint64 fileId);
    std::optional<PageServer::Answer> linkAnswer(const QString &linkId);
    std::optional<PageServer::Answer> downloadAnswer(qint64 fileId);
    std::optional<PageServer::Answer> panelAnswer(qint64 fileId);
    std::optional<PageServer::Answer> rawBytes(qint64 fileId);

    CloudStore &m_store;
    LoginSession &m_session;
    QString m_origin;
};
