#include "textencoding.h"

#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <private/qtextdocument_p.h>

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

TextEncoding::RawText TextEncoding::rawTextOf(const QTextDocument *document)
{
    // Not toPlainText(), which replaces no-break spaces and line separators. The raw text keeps them and ends each
    // block but the last with a paragraph separator, which is one only there.
    RawText raw{document->toRawText(), {}};
    // A line's own end is told by the format of the separator that ends it, which stays in the document's list of
    // formats as long as the document does.
    const QVector<QTextFormat> formats = document->allFormats();
    std::vector<bool> tellsOwnEnd(formats.size());
    std::transform(formats.begin(), formats.end(), tellsOwnEnd.begin(),
                   [](const QTextFormat &format) { return !format.stringProperty(OwnLineEnd).isEmpty(); });
    if (std::none_of(tellsOwnEnd.begin(), tellsOwnEnd.end(), [](bool tells) { return tells; }))
        return raw;
    // The separators of those are found among the document's runs of characters of one format, which it keeps in
    // their order: going from block to block takes many times as long in a large text.
    const QTextDocumentPrivate *pieces = document->docHandle();
    for (auto piece = pieces->begin(); piece != pieces->end(); ++piece) {
        const QTextFragmentData *run = *piece;
        if (run->format < 0 || run->format >= int(tellsOwnEnd.size()) || !tellsOwnEnd[run->format])
            continue;
        const QString end = formats[run->format].stringProperty(OwnLineEnd);
        // The document's last separator ends no line of the raw text.
        const int from = piece.position();
        const int to = std::min(from + int(run->size_array[0]), raw.text.size());
        for (int at = from; at < to; ++at) {
            if (raw.text.at(at) == QChar::ParagraphSeparator)
                raw.ownEnds.emplace_back(at, end);
        }
    }
    return raw;
}

QByteArray TextEncoding::write(RawText raw) const
{
    QString text;
    if (raw.ownEnds.empty()) {
        text = std::move(raw.text);
        text.replace(QChar::ParagraphSeparator, lineEnd);
    } else {
        text.reserve(raw.text.size() + raw.text.count(QChar::ParagraphSeparator) * (lineEnd.size() - 1));
        int from = 0;
        const auto addLines = [&](int to) {
            QString lines = raw.text.mid(from, to - from);
            text += lines.replace(QChar::ParagraphSeparator, lineEnd);
        };
        for (const auto &[at, end] : raw.ownEnds) {
            addLines(at);
            text += end;
            from = at + 1;
        }
        addLines(raw.text.size());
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
