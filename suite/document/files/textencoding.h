#pragma once

#include <QString>

#include <optional>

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

    /// Replaces the document's text, as one step of its undo history.
    void read(const QByteArray &bytes, QTextDocument *document) const;
    QByteArray write(const QTextDocument *document) const;
    /// The document's text with each line but the last ended by a paragraph separator, which write() can put into
    /// bytes on any thread; none when a line keeps an end of its own, which only the document's own thread can read.
    static std::optional<QString> rawTextOf(const QTextDocument *document);
    QByteArray write(QString rawText) const;
};

/// Something to look at for bytes that are not UTF-8 text: their likeliest reading, or a listing of the first of them.
struct Preview
{
    QString text;
    bool isListing = false;

    static Preview of(const QByteArray &bytes);
};
