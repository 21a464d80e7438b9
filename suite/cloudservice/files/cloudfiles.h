#pragma once

#include "store/storedfiles.h"

#include <QString>

#include <functional>
#include <optional>

class CloudStore;

// The files of the cloud: their versions' bytes, kept under the store's folder and written before the version's row,
// in the transaction that adds the row; their users' local copies in the cache; and the links that open them.
class CloudFiles
{
public:
    static constexpr const char *DefaultGroup = "My Documents";
    // The folder that the cloud's documents appear in, as its paths name it.
    static constexpr const char *CloudRoot = "Ardo Cloud";
    // The cloud client's folder of the files that other accounts share with the reader, as the shell knows it.
    static constexpr const char *SharedWithReader = "Shared\\Received Files";

    explicit CloudFiles(CloudStore &store);

    // Where the bytes of a version are kept: outside the cache of local copies.
    static QString bytesFolder();
    static QString versionBytesPath(qint64 fileId, qint64 version);
    // The local copy of a user: the current version at <cache>/<user>/<file>/<name>, an older one under v<n>.
    static QString cachePath(qint64 userId, qint64 fileId, const QString &name, qint64 version = 0);
    // The file id and version of a path of the cache, when it is one of the user's copies.
    struct CacheCopy
    {
        qint64 fileId = 0;
        qint64 version = 0;
    };
    static std::optional<CacheCopy> cacheCopyOf(qint64 userId, const QString &path);

    // "zalardo://fileid=<id>&displayname=<Base64 of the name>", the scheme by the name's suffix.
    static QString openLink(const StoredFile &file);
    // Where the reader finds the file: "Ardo Cloud\<group>\<name>" for its owner, and "Shared\Received Files\<name>",
    // the folder of the files that others share, for anyone else, to whom the owner's groups mean nothing.
    static QString virtualPath(const StoredFile &file, qint64 readerId);

    // The one check of who sees a file, by its id or, when linkId is not empty, through its share link; readerId is 0
    // while nobody is signed in. Its owner sees it by its id always, and through its link while the link is on. Anyone
    // else sees it only while its link is on and its range takes them in: "anyone" everybody, signed in or not;
    // "company" an account signed in that is a member of a company of the owner's; "specify" nobody but the owner,
    // since no list of the accounts that it names is kept. Nothing for a file that is unknown or has no version yet,
    // nor for one that the reader may not see, which then sets denied.
    static std::optional<StoredFile> visibleFile(CloudStore &store, qint64 readerId, qint64 fileId,
                                                 const QString &linkId = {}, bool *denied = nullptr);

    // Stores a local file as a new file of the account: its id, or 0 with the reason.
    qint64 put(qint64 accountId, const QString &path, const QString &group, bool secret, bool secControl,
               QString *error);
    // Behind: a version later than the one that the bytes were made from is the current one, and they are not its.
    enum class VersionResult { Stored, Unchanged, Behind, Failed };
    // Stores the bytes of a local file as the next version, unless they equal the current version's. \a alsoWrite, when
    // given, writes in the same transaction what follows from the version that the bytes now are. \a madeFrom, when not
    // 0, is the version that the bytes were made from: none is stored over a later one, and \a alsoRefuse, when given,
    // writes in the transaction that finds that later one, \a latest, what follows from the refusal.
    VersionResult storeNextVersion(qint64 fileId, qint64 authorId, const QString &path, QString *error,
                                   const std::function<bool(qint64 version)> &alsoWrite = {}, qint64 madeFrom = 0,
                                   const std::function<bool(qint64 latest)> &alsoRefuse = {});

private:
    // Writes the bytes of a version durably, to be followed by its row; false with the reason.
    static bool writeVersionBytes(qint64 fileId, qint64 version, const QByteArray &bytes, QString *error);
    static QString newLinkId();

    CloudStore &m_store;
};
