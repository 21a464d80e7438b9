#include "textencoding.h"

#include <QTextBlock>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");
/// On the character that separates two blocks: the line end that it stands for, if not the usual one.
constexpr int OwnLineEnd = QTextFormat::UserProperty;

bool looksBinary(const QByteArray &bytes)
{
    // A PDF file can be all ASCII, but any edit breaks the offsets in it.
    return bytes.startsWith("%PDF-") || std::any_of(bytes.begin(), bytes.end(), [](unsigned char byte) {
               return byte < '\a' || (byte > '\r' && byte < '\x1A');
           });
}

QString decodeUtf8(const QByteArray &bytes)
{
    // The decoder drops one leading mark. This one is put there for it, so that the text keeps any of its own.
    return QString::fromUtf8(ByteOrderMark + bytes);
}

QByteArray withoutMark(const QByteArray &bytes)
{
    return bytes.startsWith(ByteOrderMark) ? bytes.mid(ByteOrderMark.size()) : bytes;
}

QString commonestLineEnd(const QByteArray &bytes)
{
    const int pairs = bytes.count("\r\n");
    const int feeds = bytes.count('\n') - pairs;
    const int returns = bytes.count('\r') - pairs;
    if (feeds >= std::max(pairs, returns))
        return "\n";
    return pairs >= returns ? "\r\n" : "\r";
}

// Every character at which a QTextDocument starts a new block.
bool breaksBlock(QChar c)
{
    constexpr char16_t BeginningOfFrame = 0xFDD0;
    constexpr char16_t EndOfFrame = 0xFDD1;
    return c == '\n' || c == '\r' || c == QChar::ParagraphSeparator || c == BeginningOfFrame || c == EndOfFrame;
}

QString listing(const QByteArray &bytes)
{
    constexpr int RowLength = 16;
    QStringList rows;
    for (int offset = 0; offset < bytes.size(); offset += RowLength) {
        QByteArray row = bytes.mid(offset, RowLength);
        const QString digits = QString::fromLatin1(row.toHex(' ').leftJustified(RowLength * 3));
        std::replace_if(
            row.begin(), row.end(), [](unsigned char byte) { return byte < ' ' || byte > '~'; }, '.');
        rows << QString::asprintf("%08x   ", offset) + digits + "  " + QString::fromLatin1(row);
    }
    return rows.join('\n');
}

} // namespace

std::optional<TextEncoding> TextEncoding::detect(const QByteArray &bytes)
{
    if (looksBinary(bytes) || decodeUtf8(bytes).toUtf8() != bytes)
        return std::nullopt;
    return TextEncoding{bytes.startsWith(ByteOrderMark), commonestLineEnd(bytes)};
}

void TextEncoding::read(const QByteArray &bytes, QTextDocument *document) const
{
    const QString text = decodeUtf8(withoutMark(bytes));
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();

    for (int start = 0; start < text.size();) {
        const int end = int(std::find_if(text.begin() + start, text.end(), breaksBlock) - text.begin());
        cursor.insertText(text.mid(start, end - start), QTextCharFormat());
        if (end == text.size())
            break;
        const QString ending = text.mid(end, text.midRef(end, 2) == QLatin1String("\r\n") ? 2 : 1);
        QTextCharFormat separator;
        if (ending != lineEnd)
            separator.setProperty(OwnLineEnd, ending);
        cursor.insertBlock({}, separator);
        start = end + ending.size();
    }
    cursor.endEditBlock();
}

std::optional<QString> TextEncoding::rawTextOf(const QTextDocument *document)
{
    // Not toPlainText(), which replaces no-break spaces and line separators. The raw text keeps them and ends each
    // block but the last with a paragraph separator, which is one only there. Going from block to block takes several
    // times as long in a large text, so it is done only where a line may keep an end of its own: a format that tells
    // of one stays in the document as long as the document does.
    const QVector<QTextFormat> formats = document->allFormats();
    if (std::any_of(formats.begin(), formats.end(),
                    [](const QTextFormat &format) { return format.hasProperty(OwnLineEnd); }))
        return std::nullopt;
    return document->toRawText();
}

QByteArray TextEncoding::write(QString rawText) const
{
    rawText.replace(QChar::ParagraphSeparator, lineEnd);
    return (byteOrderMark ? ByteOrderMark : QByteArray()) + rawText.toUtf8();
}

QByteArray TextEncoding::write(const QTextDocument *document) const
{
    if (std::optional<QString> raw = rawTextOf(document))
        return write(std::move(*raw));
    QString text = document->firstBlock().text();
    for (QTextBlock block = document->firstBlock().next(); block.isValid(); block = block.next()) {
        const QString own = block.charFormat().stringProperty(OwnLineEnd);
        text += own.isEmpty() ? lineEnd : own;
        text += block.text();
    }
    return (byteOrderMark ? ByteOrderMark : QByteArray()) + text.toUtf8();
}

Preview Preview::of(const QByteArray &bytes)
{
    constexpr int TextLimit = 1024 * 1024;
    constexpr int ListingLimit = 16 * 1024;
    const QByteArray start = bytes.left(TextLimit);
    if (const QTextCodec *codec = QTextCodec::codecForUtfText(start, nullptr))
        return {codec->toUnicode(start)};
    if (looksBinary(start))
        return {listing(start.left(ListingLimit)), true};
    // The cut may have fallen inside a character, so only whole lines decide.
    const int lastLineEnd = start.lastIndexOf('\n');
    const bool isUtf8 = lastLineEnd > 0 && bytes.size() > TextLimit && TextEncoding::detect(start.left(lastLineEnd));
    return {isUtf8 ? QString::fromUtf8(start) : QString::fromLatin1(start)};
}
