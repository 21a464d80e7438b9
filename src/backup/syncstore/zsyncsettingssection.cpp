/*
 * Keeps a file's keys in a sorted map, with the names of those changed or removed since the last
 * write. A writer calls takeChanges, which hands the record over and leaves the section clean, and
 * gives it back through restoreChanges if the write fails. toCacheString and parseString turn the
 * map into line-based text and back, escaping what would break a line. No lock is taken here, so
 * callers that share a section between threads must hold their own.
 */
#include "zsyncsettingssection.h"

#include "util/settings/log.h"

#include <QRegularExpression>
#include <QTextStream>

#include <exception>

namespace {

const QString GeneralSection = QStringLiteral("[General]");
const QString EscapedBar = QStringLiteral("%7C");
constexpr int EscapeLength = 6; // "\x" and four hexadecimal digits
constexpr int HexDigits = 4;

// What the cache text cannot hold as it is: the escape character itself, and what would end the line or the text.
bool needsEscape(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0);
}

} // namespace

void ZSyncSettingsSection::setValue(const QString &key, const QVariant &value)
{
    // Setting the value that a key already has leaves the section clean and causes no write.
    if (key.isEmpty() || m_values.value(key) == value)
        return;
    m_values.insert(key, value);
    m_changedKeys.insert(key);
    // A key is kept in one of the two sets at most. ZSyncSettingsWrapper::writeToFile applies
    // removals after changes, so a name left here would delete the new value.
    m_removedKeys.remove(key);
    m_dirty = true;
}

void ZSyncSettingsSection::remove(const QString &key)
{
    const bool present = m_values.remove(key) > 0;
    const bool changed = m_changedKeys.remove(key);
    if (!present && !changed)
        return;
    // Recorded even for a key that was set and removed between two writes, because the file may
    // hold an older value of it.
    m_removedKeys.insert(key);
    m_dirty = true;
}

void ZSyncSettingsSection::clear()
{
    m_values.clear();
    m_changedKeys.clear();
    // Single removals need no record now, since m_cleared makes the writer start from no keys at
    // all.
    m_removedKeys.clear();
    m_dirty = true;
    m_cleared = true;
}

QString ZSyncSettingsSection::stringValue(const QString &key, const QString &defaultValue) const
{
    const auto it = m_values.constFind(key);
    // The default stands in for an absent key only; a key with an empty value gives the empty
    // text.
    return it == m_values.constEnd() ? defaultValue : it->toString();
}

void ZSyncSettingsSection::markClean()
{
    m_dirty = false;
    m_cleared = false;
    m_changedKeys.clear();
    m_removedKeys.clear();
}

ZSyncSettingsChanges ZSyncSettingsSection::takeChanges()
{
    ZSyncSettingsChanges changes;
    if (!m_dirty)
        return changes;
    changes.dirty = true;
    changes.cleared = m_cleared;
    // The values are looked up now, so a key set three times since the last write is handed over
    // once, with its latest value. This must precede markClean, which empties the set.
    for (const QString &key : qAsConst(m_changedKeys))
        changes.changed.insert(key, stringValue(key));
    changes.removed = m_removedKeys;
    markClean();
    return changes;
}

void ZSyncSettingsSection::restoreChanges(const ZSyncSettingsChanges &changes)
{
    if (!changes.dirty)
        return;
    m_dirty = true;
    // A clear since then decides what the next write starts from.
    if (m_cleared)
        return;
    m_cleared = changes.cleared;
    // A key set or removed after the failed write was taken keeps that newer state. If "a" was
    // changed in the failed write and has been removed since, it stays a removal.
    const auto untouched = [this](const QString &key) {
        return !m_changedKeys.contains(key) && !m_removedKeys.contains(key);
    };
    for (auto it = changes.changed.cbegin(); it != changes.changed.cend(); ++it) {
        if (untouched(it.key()))
            (m_values.contains(it.key()) ? m_changedKeys : m_removedKeys).insert(it.key());
    }
    for (const QString &key : changes.removed) {
        if (untouched(key))
            m_removedKeys.insert(key);
    }
}

QString ZSyncSettingsSection::escapeCacheValue(const QString &value)
{
    static const QRegularExpression ideograph(QStringLiteral("[\\x{4e00}-\\x{9fa5}]+"));
    // One ideograph makes every character from 0x80 up escaped: "é" alone stays as it is, while
    // "é中" becomes "\x00e9\x4e2d".
    const bool escapeWide = !value.isEmpty() && value.contains(ideograph);
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        // Always four digits, so that the reader knows where the code ends even if a digit
        // follows: a line feed and "1" give "\x000a1".
        if (needsEscape(c) || (escapeWide && c.unicode() >= 0x80))
            text += QStringLiteral("\\x%1").arg(c.unicode(), HexDigits, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

QString ZSyncSettingsSection::unescapeCacheValue(const QString &value)
{
    if (!value.contains(QLatin1Char('\\')))
        return value;
    QString text = value;
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 3 < text.size() && text.at(i + 1).toLower() == QLatin1Char('x')) {
            bool ok = false;
            const ushort code = text.mid(i + 2, HexDigits).toUShort(&ok, 16);
            if (ok) {
                // The decoded character goes straight to the result and is not scanned again, so
                // "\x005cx0041" gives the text "\x0041" and not "A".
                result += QChar(code);
                i += EscapeLength;
                continue;
            }
        }
        // A backslash that starts no readable code is copied as it stands.
        result += c;
        ++i;
    }
    return result;
}

QString ZSyncSettingsSection::toCacheString() const
{
    if (m_values.isEmpty())
        return {};
    QString text = GeneralSection + QLatin1Char('\n');
    // The map iterates in key order, so equal contents give equal text whatever order the keys
    // were set in.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        text += it.key() + QLatin1Char('=') + escapeCacheValue(it->toString()) + QLatin1Char('\n');
    return text;
}

int ZSyncSettingsSection::parseString(const char *text)
{
    if (!text)
        return 0;
    try {
        // Copies up to the first zero, so the text must be zero-terminated.
        const QByteArray bytes(text);
        QTextStream stream(bytes);
        stream.setCodec("UTF-8");
        stream.skipWhiteSpace();
        QString line;
        while (stream.readLineInto(&line)) {
            if (line.isEmpty() || line.compare(GeneralSection, Qt::CaseInsensitive) == 0)
                continue;
            const int equals = line.indexOf(QLatin1Char('='));
            QString key = equals < 0 ? line : line.left(equals);
            // Split at the first equals sign: "a=b=c" gives key "a" and value "b=c". A line
            // without one serves as both key and value, and "=x" is skipped for its empty key.
            const QString value = equals < 0 ? line : line.mid(equals + 1);
            if (key.isEmpty())
                continue;
            if (key.contains(EscapedBar, Qt::CaseInsensitive))
                key.replace(EscapedBar, QStringLiteral("|"));
            // Inserted directly and not through setValue, so loading records no changes. The later
            // of two lines with the same key wins, and keys already held but not in the text
            // remain.
            m_values.insert(key, unescapeCacheValue(value));
        }
    } catch (const std::exception &e) {
        writeLogInfo(QStringLiteral("mmap QByteArray exception caught: %1...").arg(QString::fromUtf8(e.what())),
                     QStringLiteral("ZSyncSettingsSection::parseString"));
    } catch (...) {
        writeLogInfo(QStringLiteral("mmap QByteArray other exception..."),
                     QStringLiteral("ZSyncSettingsSection::parseString"));
    }
    // After an exception the keys read up to then are kept and counted.
    return m_values.size();
}
