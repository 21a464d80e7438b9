#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>

struct CloudLink;
namespace os {
class FileWatcher;
}
class ZIPCClientChannel;

class ShellConnection;

/// Uploads saved documents to the cloud service and tells the shell how they get on. A document in the cloud's cache
/// is a cloud file, its id the folder that holds it; one that the shell asked to upload is stored as a new file, and
/// its later saves as its next versions. While the service is absent or nobody is signed in, a saved document waits,
/// and goes up once the service is back or the shell asks for it.
class CloudUpload : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollMs = 500;
    /// How long a save waits to hear which versions its cloud file has. The service answers at once when it is well;
    /// past this the save goes on, and the service stores nothing of it over a version that it did not begin from.
    static constexpr int VersionCheckMs = 2000;
    /// A wait for the versions that lasts longer than this is one that the user notices: versionWaitChanged names it.
    static constexpr int VersionWaitShownMs = 150;

    /// How a wait for the versions of a cloud file ended.
    enum class VersionCheck {
        /// cloudVersionsLearnt has told them.
        Told,
        /// Not told: the path is no copy of a cloud file, or the service is away, held up, signed out or gone.
        Untold,
        /// The process is quitting.
        Interrupted,
    };

    /// The upload states that the shell reads.
    enum State { Uploading = 1, Uploaded = 2, Failed = 3, Waiting = 4 };

    /// OFD documents are uploaded by the shell: \a uploads is false for them.
    CloudUpload(ShellConnection &shell, bool uploads);
    ~CloudUpload() override;

    /// After the document at \a path was opened: the version of its cloud file that it was opened at is learnt, and,
    /// where this process uploads it, the file's place in the cloud, so that its states tell it from the first upload
    /// on, when the service may be slow to answer, and the shell is told its state.
    void opened(const QString &path);
    /// Asks the service which version of its cloud file the copy at \a path holds and which is the file's latest (of a
    /// local document kept in the cloud, the file's latest beside the version that its last upload stored), and
    /// waits for the answer, which cloudVersionsLearnt tells, up to VersionCheckMs or until the connection is lost. The
    /// event loop runs meanwhile. A service that has left such a question unanswered is held up: it is not asked again
    /// until it answers, and the save does not wait. An answer that comes after the wait tells nothing, as the save
    /// has gone on without it.
    VersionCheck learnVersions(const QString &path);
    /// After the document at \a path was saved; \a base is the version of its cloud file that the saved changes began
    /// from, or the newer one that the user chose to replace, 0 when not known. The service stores the save over no
    /// later version.
    void saved(const QString &path, qint64 base);
    /// Unsaved changes of a document, which its state carries.
    void setModified(const QString &path, bool modified);
    void uploadRightNow(const QString &path);
    /// Stores a saved local document in the cloud; its later saves become its versions.
    void uploadLocal(const QString &path);
    /// Tells the shell the document's state again.
    void resend(const QString &path);

    /// The cloud file id of a path of the cache, or 0.
    static qint64 cacheFileId(const QString &path);

signals:
    /// The service has told where the cloud file of a copy in the cache lies in the cloud: \a cloudPath is its folders
    /// and name there, separated by backslashes.
    void cloudPathLearnt(const QString &path, const QString &cloudPath);
    /// The service has told which version of its cloud file the copy at \a path holds, and the file's latest version.
    void cloudVersionsLearnt(const QString &path, qint64 held, qint64 latest);
    /// A save of the document at \a path waits for the versions: \a wait says so, or is empty once the wait is over.
    void versionWaitChanged(const QString &path, const QString &wait);

private:
    struct Tracked
    {
        QString fileId;
        bool local = false;
        bool modified = false;
        int state = 0;
        /// The upload's state has had no answer for the limit: the shell says so until one comes.
        bool unanswered = false;
        /// What the save that goes up began from, as saved() was told.
        qint64 base = 0;
        /// Of a local document: the version of its cloud file that its last upload stored.
        qint64 version = 0;
        /// Of a local document: its upload is asked and not answered yet, and a later save waits for that answer,
        /// which tells what it goes over.
        bool sending = false;
        bool again = false;
        std::weak_ptr<ZIPCClientChannel> sentOn;
        QMap<QString, QString> fields;
    };

    /// A local document whose cloud file the service has not told, being away or nobody being signed in.
    struct Unknown
    {
        /// It was saved since it opened: once the service tells of its cloud file, the save goes up.
        bool saved = false;
        /// The service said that nobody is signed in: it asks again at a sign-in, which the service tells.
        bool signedOut = false;
        /// It said as well that an account keeps the document in the cloud.
        bool kept = false;
        /// Asked on that connection and not answered yet.
        bool asking = false;
        std::weak_ptr<ZIPCClientChannel> askedOn;
        /// The shell has been told that its save stays on this computer.
        bool told = false;
    };

    void upload(const QString &path);
    /// Asks the service whether the local document at \a path is one that it stores in the cloud, as after a crash or
    /// a restart, or in another shell, where this process has not uploaded it; one that it is then goes on as such,
    /// and with \a upload, or when a save came meanwhile, the saved document goes up. While the service cannot tell,
    /// being away or signed out, it is asked again once it is back or somebody signs in.
    void findLocalUpload(const QString &path, bool upload);
    /// Whether a local document's upload is asked and may still be answered: not on a connection lost since.
    static bool isSending(const Tracked &tracked);
    static bool isAsking(const Unknown &unknown);
    /// Connects to the service, which tells this process of its logins.
    bool connectService();
    /// Asks again of the local documents that the service could not tell of, as a sign-in or a service that has come
    /// up may now.
    void askUnknownAgain();
    void watchService();
    /// Tells the shell that the save of a local document that an account keeps in the cloud stays on this computer,
    /// as nobody is signed in.
    void tellSignedOut(const QString &path);
    /// A local document's save was not stored, as the cloud file has a version \a latest newer than \a base.
    void refuseLocal(const QString &path, qint64 base, qint64 latest, const QString &reason);
    /// Asks the service to store the saved copy at \a path.
    void wake(const QString &path, qint64 base);
    void poll();
    /// Tells the shell that the service has not answered the state of these uploads in time.
    void tellUnanswered(const QStringList &paths);
    /// \a asked is savesOf() when the state was asked for.
    void takeState(const QString &path, const QString &stateText, quint64 asked);
    /// The place and version of an uploaded state text.
    static QMap<QString, QString> placeOf(const QStringList &fields);
    void keepPlace(const QString &path, const QMap<QString, QString> &place);
    /// Tells the versions that a state text of at least StateFields fields names, unless a save of the path has gone
    /// up since the state was asked for (\a asked, of savesOf()): the state is older than that save.
    void tellVersions(const QString &path, const QStringList &fields, quint64 asked);
    /// How many saves of the path have been sent up.
    quint64 savesOf(const QString &path) const { return m_saves.value(path); }
    void announce(const QString &path);
    void retryWaiting();

    ShellConnection &m_shell;
    const bool m_uploads;
    std::unique_ptr<CloudLink> m_service;
    QMap<QString, Tracked> m_tracked;
    /// Where each cloud file lies in the cloud and its version, as the service last told it: its states carry these.
    QMap<QString, QMap<QString, QString>> m_places;
    QTimer m_poll;
    /// One state query is asked at a time: a service that is held up would otherwise collect one every poll.
    bool m_pollPending = false;
    QElapsedTimer m_pollAsked;
    QTimer m_retry;
    QHash<QString, quint64> m_saves;
    QHash<QString, Unknown> m_unknownLocal;
    /// Local documents that the account signed in does not keep in the cloud, as the service told: their saves ask
    /// nothing until the login changes.
    QSet<QString> m_plainLocal;
    std::unique_ptr<os::FileWatcher> m_serviceWatch;
    /// Tries again to reach a service whose socket has appeared and that does not listen yet.
    QTimer m_listenWait;
    int m_listenTries = 0;
    /// The channel on which a question about versions has gone unanswered past its wait.
    std::weak_ptr<ZIPCClientChannel> m_unansweredCheck;
};
