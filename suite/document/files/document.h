#pragma once

#include "files/filebase.h"
#include "files/fileio.h"
#include "files/textencoding.h"

#include <QDateTime>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>

/// A text and the file that it belongs to. A file that could not be written back unharmed is shown read-only, and so is
/// one that the user may only view.
class Document : public QObject
{
    Q_OBJECT

    /// What a look at whether another program has written the file found: how the file stood, and what it was compared
    /// with.
    struct Look
    {
        FileStamp file;
        FileStamp base;
        QByteArray digest;
        bool changed = false;
    };

public:
    enum class Kind { Text, OtherEncoding, Binary, TooLarge };

    static constexpr qint64 MaxEditableSize = 32 * 1024 * 1024;

    /// An empty document, which goes by \a name until it has a file.
    explicit Document(const QString &name = {});

    /// A file as it was read, and its text made, on whichever thread read it, so that a large file or a slow disk need
    /// hold up no window: open() and useTemplate() take it in on the document's own thread.
    class Reading
    {
    public:
        static Reading of(const QString &path);

    private:
        friend class Document;
        FileResult m_result;
        FileStamp m_stamp;
        Kind m_kind = Kind::Text;
        TextEncoding m_encoding;
        QByteArray m_digest;
        std::unique_ptr<QTextDocument> m_text;
    };

    FileResult open(const QString &path) { return open(path, Reading::of(path)); }
    /// Of \a path, as \a reading found it.
    FileResult open(const QString &path, Reading reading);
    /// Starts from the text of a file without belonging to it.
    FileResult useTemplate(const QString &path) { return useTemplate(Reading::of(path)); }
    FileResult useTemplate(Reading reading);
    /// Belongs to a file that is not there any more.
    void adoptMissingFile(const QString &path);
    /// Puts unsaved text back, as a change that can be undone, from a backup made at \a backupTime of changes that
    /// began from the file as \a base tells it. A save then asks first if another program has written the file since;
    /// also, as it cannot tell, when the backup does not say (\a base is none) and the file is there. False for a
    /// read-only document.
    bool restore(const QByteArray &bytes, const QDateTime &backupTime = {}, const std::optional<FileBase> &base = {});

    /// Shows the file read-only whatever it holds, as for a file that the user may only view. Set before the text is
    /// shown or a backup put back.
    void setViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
    bool isViewOnly() const { return m_viewOnly; }

    /// The text as its file holds it, and the digest of that.
    struct Encoded
    {
        QByteArray bytes;
        QByteArray digest;
    };
    /// A large text takes a while to put into bytes and to digest: what needs them more than once asks for them once.
    Encoded encoded() const;
    /// The text as it stands, which can be put into bytes on another thread, as the text itself cannot. It is put into
    /// bytes once, on one thread at a time.
    class Snapshot
    {
    public:
        const Encoded &encoded() const;

    private:
        friend class Document;
        mutable TextEncoding::RawText m_text;
        TextEncoding m_encoding;
        mutable std::optional<Encoded> m_encoded;
    };
    Snapshot snapshot() const;

    /// A new version of the file at a path, as the document stands when it is made, which can be written on another
    /// thread. That of a read-only document is a copy of its file.
    class Version
    {
    public:
        /// Writes the file, as saveAs() does.
        FileResult write();
        const QString &path() const { return m_path; }
        /// What it puts in place; none for a copy.
        const std::shared_ptr<const Snapshot> &text() const { return m_text; }

    private:
        friend class Document;
        QString m_path;
        QString m_copyOf;
        std::shared_ptr<const Snapshot> m_text;
        /// How the file stands once it has been written.
        FileStamp m_stamp;
        quint64 m_edits = 0;
    };
    Version newVersion(const QString &path) const;
    /// Once \a written has been written: the file is this document's from then on, and what it holds is saved. What
    /// was typed since the version was made stays unsaved.
    void takeVersion(const Version &written);
    /// Writes the file, which is this document's from then on.
    FileResult saveAs(const QString &path);
    /// Whether another program has written the file since it was opened or saved here, or since the changes that a
    /// backup brought back began.
    bool isChangedOnDisk() const;
    /// That look at the file, which can be made on another thread, as a large file is read whole for it; the document
    /// takes in what it found, so that the file is not read again for the next look while it stays as it is.
    class FileLook
    {
    public:
        /// Makes the look, as isChangedOnDisk() does.
        bool make();
        /// Makes as much of it as the file's size and time and the last look tell: none where the file's bytes are
        /// to be read.
        std::optional<bool> glance();
        /// How the file stood as it was looked at.
        const FileStamp &seen() const { return m_seen; }

    private:
        friend class Document;
        QString m_path;
        FileStamp m_base;
        QByteArray m_digest;
        FileStamp m_seen;
        /// The document's last look, and once made, this one, where it compared the file's bytes.
        std::optional<Look> m_look;
    };
    FileLook fileLook() const;
    void takeLook(const FileLook &look);
    /// Whether another program has written the file, as far as that is known without reading it; none where the look
    /// that tells it is to be made, as away from the windows.
    std::optional<bool> glanceAtFile() const;
    /// What happens before a look reads the file's bytes, on the thread that looks: nothing, unless something is to
    /// stand still there.
    static void setBeforeReadingFile(std::function<void()> step);
    /// What happens before a file is read for an open, on the thread that reads it: nothing, unless something is to
    /// stand still there, as a slow disk would.
    static void setBeforeOpeningFile(std::function<void()> step);
    /// What the file was when the unsaved changes began from it.
    FileBase base() const { return {m_stamp, m_digest, m_cloudVersion}; }
    /// For a copy of a cloud file, as the cloud service tells them: the version of the cloud file that the copy holds,
    /// and the cloud file's latest version. The first is what the document's changes began from, unless they are a
    /// backup's, which says what they began from.
    void setCloudVersions(qint64 held, qint64 latest);
    /// Whether the cloud file has a newer version than the one that the unsaved changes began from, as one that
    /// another machine stored: a save would store the changes over it.
    bool isCloudAhead() const { return m_cloudVersion > 0 && m_cloudLatest > m_cloudVersion; }
    /// The cloud file's latest version, as the service last told it; 0 where not known.
    qint64 cloudLatest() const { return m_cloudLatest; }

    /// Empty until it is first saved.
    QString path() const { return m_path; }
    /// For a copy of a cloud file, where that file lies in the cloud: its folders and name, separated by backslashes.
    /// Empty for a file of this computer, and until the cloud service has told it.
    QString cloudPath() const { return m_cloudPath; }
    void setCloudPath(const QString &cloudPath);
    QString name() const;
    /// What its backup is filed under: the path, or else the name.
    QString recoveryId() const { return m_path.isEmpty() ? m_name : m_path; }
    Kind kind() const { return m_kind; }
    bool isReadOnly() const { return m_viewOnly || m_kind != Kind::Text; }
    bool isModified() const { return m_text->isModified(); }
    /// Counts the changes of the text: one that differs from an earlier count has changed since.
    quint64 editCount() const { return m_edits; }
    /// While a close that saves the document is under way, its text takes no more edits, which the close would lose;
    /// its editors follow. A close that does not happen lets them go on.
    void holdEdits(bool held);
    bool areEditsHeld() const { return m_editsHeld; }
    /// Whether the unsaved changes began with restore().
    bool isRestored() const { return m_restored; }
    /// When the backup that restore() put back was made; invalid when that is not known.
    QDateTime restoredBackupTime() const { return m_restoredBackupTime; }
    /// What became of the file, as restore() found it, since the changes that it put back began.
    enum class FileSince { Unchanged, Changed, NotKnown };
    FileSince fileSinceRestoredChanges() const { return m_fileSinceRestored; }
    /// For a document without a file whose restored changes are those of a document with one, as another window left
    /// them: that document's path. Empty otherwise.
    QString restoredChangesOf() const { return m_restoredChangesOf; }
    void setRestoredChangesOf(const QString &path) { m_restoredChangesOf = path; }
    const TextEncoding &encoding() const { return m_encoding; }
    QByteArray bytes() const { return m_encoding.write(m_text.get()); }
    /// For a view or a printing, laid out for that as it is first asked for.
    QTextDocument *text();

signals:
    /// The path, the place in the cloud, or whether it is modified or restored, has changed.
    void stateChanged();
    void edited();

private:
    FileResult load(Reading &reading);
    /// Takes \a text, which has no layout yet, as the document's own, in place of the one it had, which no view may
    /// show yet.
    void takeText(std::unique_ptr<QTextDocument> text);
    /// Makes \a edit to the text, as one step of its undo history: on a thread of its own while the event loop goes on,
    /// as a long text takes a while to make, unless a view or a printing has it already.
    void editText(const std::function<void(QTextDocument *)> &edit);

    std::unique_ptr<QTextDocument> m_text;
    /// Whether the text has its layout, which only its own thread may use: what a layout keeps of its fonts belongs to
    /// the thread that made them.
    bool m_laidOut = false;
    /// Counts the changes of the text, so that those made while a version of it is being written are known.
    quint64 m_edits = 0;
    QString m_name;
    QString m_path;
    QString m_cloudPath;
    FileStamp m_stamp;
    /// Of the bytes that m_stamp tells of; empty when not known.
    QByteArray m_digest;
    /// Of what load() read last.
    QByteArray m_loadedDigest;
    /// Of the cloud file whose copy the file is; 0 where not known.
    qint64 m_cloudVersion = 0;
    /// The version that the copy holds and the cloud file's latest one, as the service last told them.
    qint64 m_cloudHeld = 0;
    qint64 m_cloudLatest = 0;
    /// What the file was when it was read here, while m_stamp and m_digest tell what restored changes began from.
    FileBase m_read;
    TextEncoding m_encoding;
    Kind m_kind = Kind::Text;
    bool m_viewOnly = false;
    bool m_restored = false;
    bool m_editsHeld = false;
    QDateTime m_restoredBackupTime;
    FileSince m_fileSinceRestored = FileSince::Unchanged;
    /// What the last look at the file found, while the file and what the changes began from stay as they were then: a
    /// file that another program has changed is read whole only once for every look that asks.
    mutable std::optional<Look> m_lastLook;
    QString m_restoredChangesOf;
};
