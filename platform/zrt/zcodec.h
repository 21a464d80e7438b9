#pragma once

#include <QString>
#include <QtEndian>

namespace zrt::zcodec {

// Base64 of the text's UTF-16LE bytes, without byte-order mark or terminator: the form that the suite's other programs
// decode.
inline QString BASE64EncodeWString(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar unit : text) {
        const quint16 little = qToLittleEndian(unit.unicode());
        bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace zrt::zcodec
