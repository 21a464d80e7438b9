#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QTextDocument;

/// How a text is stored as bytes: UTF-8, with or without a byte-order mark, and with one kind of line end. A line that
/// ends otherwise keeps its own end, which the editor's document remembers, so unchanged text is written as it was
/// read.
struct TextEncoding
{
    bool byteOrderMark = false;
    QString lineEnd = QStringLiteral("\n");

    /// Nothing for bytes that are not UTF-8 text.
    static std::optional<TextEncoding> detect(const QByteArray &bytes);

    /// A document's text as write() can put it into bytes on any thread, as only the document's own thread can read
    /// the document.
    struct RawText
    {
        /// Each line but the last ended by a paragraph separator.
        QString text;
        /// The lines that keep an end of their own: the place of the separator in text, and the end, in their order.
        std::vector<std::pair<int, QString>> ownEnds;
    };

    /// Replaces the document's text, as one step of its undo history.
    void read(const QByteArray &bytes, QTextDocument *document) const;
    QByteArray write(const QTextDocument *document) const { return write(rawTextOf(document)); }
    static RawText rawTextOf(const QTextDocument *document);
    QByteArray write(RawText raw) const;
};

/// Something to look at for bytes that are not UTF-8 text: their likeliest reading, or a listing of the first of them.
struct Preview
{
    QString text;
    bool isListing = false;

    static Preview of(const QByteArray &bytes);
};
