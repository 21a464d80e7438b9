#include "document.h"

#include "files/awayfromwindows.h"
#include "os/sha256.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QSignalBlocker>

namespace {

std::function<void()> &beforeOpeningFile()
{
    static std::function<void()> step = [] {};
    return step;
}

} // namespace

Document::Document(const QString &name)
    : m_name(name)
{
    takeText(std::make_unique<QTextDocument>());
}

QTextDocument *Document::text()
{
    if (!std::exchange(m_laidOut, true))
        m_text->setDocumentLayout(new QPlainTextDocumentLayout(m_text.get()));
    return m_text.get();
}

void Document::editText(const std::function<void(QTextDocument *)> &edit)
{
    if (m_laidOut) {
        edit(m_text.get());
        return;
    }
    {
        // Told here once it is made, as the thread that makes it cannot tell this one's objects.
        const QSignalBlocker quiet(m_text.get());
        awayFromWindows(m_text.get(), [this, &edit] { edit(m_text.get()); });
    }
    ++m_edits;
    emit edited();
}

void Document::takeText(std::unique_ptr<QTextDocument> text)
{
    m_text = std::move(text);
    m_laidOut = false;
    connect(m_text.get(), &QTextDocument::contentsChanged, this, [this] {
        ++m_edits;
        emit edited();
    });
    connect(m_text.get(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        // Undone back to the file's own text, whose changes began from the file as it was read here.
        if (m_restored && !modified) {
            m_stamp = m_read.stamp;
            m_digest = m_read.digest;
            m_cloudVersion = m_cloudHeld;
        }
        m_restored = m_restored && modified;
        emit stateChanged();
    });
}

QString Document::name() const
{
    return m_path.isEmpty() ? m_name : QFileInfo(m_path).fileName();
}

Document::Reading Document::Reading::of(const QString &path)
{
    Reading reading;
    // Taken before the file is read: a write in between counts as another program's.
    reading.m_stamp = FileStamp::of(path);
    beforeOpeningFile()();
    QByteArray content;
    if (reading.m_result = readFile(path, MaxEditableSize + 1, content); !reading.m_result)
        return reading;

    const bool tooLarge = content.size() > MaxEditableSize;
    const std::optional<TextEncoding> encoding = tooLarge ? std::nullopt : TextEncoding::detect(content);
    // A text of many lines takes a while to make: it is made here, without a layout, and goes to the document's thread
    // once it is whole.
    reading.m_text = std::make_unique<QTextDocument>();
    QTextDocument &text = *reading.m_text;
    text.setUndoRedoEnabled(false);
    if (encoding) {
        reading.m_kind = Kind::Text;
        reading.m_encoding = *encoding;
        reading.m_encoding.read(content, &text);
    } else {
        const Preview preview = Preview::of(content);
        reading.m_kind = preview.isListing ? Kind::Binary : tooLarge ? Kind::TooLarge : Kind::OtherEncoding;
        text.setPlainText(preview.text);
    }
    text.setUndoRedoEnabled(true);
    text.setModified(false);
    reading.m_digest = os::sha256(content);
    if (const QCoreApplication *application = QCoreApplication::instance())
        text.moveToThread(application->thread());
    return reading;
}

FileResult Document::load(Reading &reading)
{
    if (!reading.m_result)
        return reading.m_result;
    m_kind = reading.m_kind;
    m_encoding = reading.m_encoding;
    m_loadedDigest = reading.m_digest;
    takeText(std::move(reading.m_text));
    return {};
}

FileResult Document::open(const QString &path, Reading reading)
{
    if (const FileResult loaded = load(reading); !loaded)
        return loaded;
    m_path = path;
    m_stamp = reading.m_stamp;
    m_digest = m_loadedDigest;
    m_cloudVersion = m_cloudHeld = m_cloudLatest = 0;
    return {};
}

FileResult Document::useTemplate(Reading reading)
{
    const FileResult loaded = load(reading);
    return loaded && isReadOnly() ? FileResult{tr("It is not UTF-8 text")} : loaded;
}

void Document::adoptMissingFile(const QString &path)
{
    m_path = path;
    m_stamp = {};
    m_digest.clear();
}

bool Document::restore(const QByteArray &content, const QDateTime &backupTime, const std::optional<FileBase> &base)
{
    if (isReadOnly())
        return false;
    // A long text takes a while to compare and to make, and a file to read: that is done away from the windows. The
    // text as its file was read is known by its digest.
    const bool asRead = m_edits == 0 && !isModified() && !m_loadedDigest.isEmpty();
    const QByteArray own = asRead ? QByteArray() : bytes();
    bool same = false;
    std::optional<TextEncoding> detected;
    awayFromWindows([&] {
        same = m_stamp.exists() && (asRead ? os::sha256(content) == m_loadedDigest : content == own);
        if (!same && !m_stamp.exists())
            detected = TextEncoding::detect(content);
    });
    if (same)
        return true;
    // Whatever was typed or pasted comes back, even what would make a file read-only.
    if (!m_stamp.exists())
        m_encoding = detected.value_or(TextEncoding());
    // The changes began from the file as it was then, which another program may have written over since. A backup of
    // an older version does not tell: the file counts as changed, so that a save asks rather than loses another
    // program's text.
    if (!m_path.isEmpty()) {
        if (!m_restored)
            m_read = {m_stamp, m_digest};
        const FileBase began = base.value_or(FileBase());
        m_stamp = began.stamp;
        m_digest = began.digest;
        m_cloudVersion = began.cloudVersion;
    }
    // Looked at once, for the document to say so as its changes come back: a file read again and again for it
    // could be large.
    FileLook look = fileLook();
    bool changed = false;
    awayFromWindows([&] { changed = !m_path.isEmpty() && look.make(); });
    takeLook(look);
    m_fileSinceRestored = !changed ? FileSince::Unchanged : base ? FileSince::Changed : FileSince::NotKnown;
    const TextEncoding encoding = m_encoding;
    editText([&content, &encoding](QTextDocument *text) { encoding.read(content, text); });
    m_text->setModified(true);
    m_restored = true;
    m_restoredBackupTime = backupTime;
    emit stateChanged();
    return true;
}

Document::Encoded Document::encoded() const
{
    QByteArray content = bytes();
    QByteArray digest = os::sha256(content);
    return {std::move(content), std::move(digest)};
}

Document::Snapshot Document::snapshot() const
{
    Snapshot snapshot;
    snapshot.m_encoding = m_encoding;
    snapshot.m_text = TextEncoding::rawTextOf(m_text.get());
    return snapshot;
}

const Document::Encoded &Document::Snapshot::encoded() const
{
    if (!m_encoded) {
        QByteArray content = m_encoding.write(std::exchange(m_text, {}));
        QByteArray digest = os::sha256(content);
        m_encoded = Encoded{std::move(content), std::move(digest)};
    }
    return *m_encoded;
}

Document::Version Document::newVersion(const QString &path) const
{
    Version version;
    version.m_path = path;
    if (isReadOnly())
        version.m_copyOf = m_path;
    else
        version.m_text = std::make_shared<const Snapshot>(snapshot());
    version.m_edits = m_edits;
    return version;
}

FileResult Document::Version::write()
{
    const FileResult written = m_text ? writeFile(m_path, m_text->encoded().bytes) : copyFile(m_copyOf, m_path);
    if (written)
        m_stamp = FileStamp::of(m_path);
    return written;
}

void Document::takeVersion(const Version &written)
{
    // Saved elsewhere, it is a file of this computer.
    if (written.m_path != m_path)
        m_cloudPath.clear();
    m_path = written.m_path;
    m_stamp = written.m_stamp;
    m_digest = written.m_text ? written.m_text->encoded().digest : QByteArray();
    // Which version the save becomes the cloud service tells once it has stored it.
    m_cloudVersion = m_cloudHeld = 0;
    // What was brought back is saved: the text's changes begin from this file now.
    m_restored = false;
    if (written.m_edits == m_edits) {
        m_text->setModified(false);
    } else {
        // No step of the undo history is known to be the saved text, which lies among those typed meanwhile: each
        // stays modified, the present one too.
        const QSignalBlocker unchanged(m_text.get());
        m_text->setModified(false);
        m_text->setModified(true);
    }
    emit stateChanged();
}

FileResult Document::saveAs(const QString &path)
{
    Version version = newVersion(path);
    if (const FileResult written = version.write(); !written)
        return written;
    takeVersion(version);
    return {};
}

void Document::holdEdits(bool held)
{
    if (held == m_editsHeld)
        return;
    m_editsHeld = held;
    emit stateChanged();
}

void Document::setCloudVersions(qint64 held, qint64 latest)
{
    m_cloudLatest = latest;
    m_cloudHeld = held;
    // The version that the changes of a backup began from is its note's.
    if (!m_restored)
        m_cloudVersion = held;
}

void Document::setCloudPath(const QString &cloudPath)
{
    if (cloudPath == m_cloudPath)
        return;
    m_cloudPath = cloudPath;
    emit stateChanged();
}

bool Document::isChangedOnDisk() const
{
    FileLook look = fileLook();
    const bool changed = look.make();
    m_lastLook = look.m_look;
    return changed;
}

Document::FileLook Document::fileLook() const
{
    FileLook look;
    look.m_path = m_path;
    look.m_base = m_stamp;
    look.m_digest = m_digest;
    look.m_look = m_lastLook;
    return look;
}

void Document::takeLook(const FileLook &look)
{
    m_lastLook = look.m_look;
}

std::optional<bool> Document::glanceAtFile() const
{
    FileLook look = fileLook();
    const std::optional<bool> changed = look.glance();
    m_lastLook = look.m_look;
    return changed;
}

namespace {

std::function<void()> &beforeReadingFile()
{
    static std::function<void()> step = [] {};
    return step;
}

} // namespace

void Document::setBeforeReadingFile(std::function<void()> step)
{
    beforeReadingFile() = step ? std::move(step) : [] {};
}

void Document::setBeforeOpeningFile(std::function<void()> step)
{
    beforeOpeningFile() = step ? std::move(step) : [] {};
}

std::optional<bool> Document::FileLook::glance()
{
    m_seen = FileStamp::of(m_path);
    if (!m_seen.exists() || m_seen == m_base)
        return false;
    if (m_look && m_look->file == m_seen && m_look->base == m_base && m_look->digest == m_digest)
        return m_look->changed;
    if (m_digest.isEmpty() || m_seen.size != m_base.size) {
        m_look = Look{m_seen, m_base, m_digest, true};
        return true;
    }
    return std::nullopt;
}

bool Document::FileLook::make()
{
    if (const std::optional<bool> changed = glance())
        return *changed;
    // Written again with the same bytes, as a copy that keeps them does: nothing of another program's would be lost.
    beforeReadingFile()();
    QByteArray content;
    const bool changed = !readFile(m_path, MaxEditableSize, content) || os::sha256(content) != m_digest;
    m_look = Look{m_seen, m_base, m_digest, changed};
    return changed;
}
