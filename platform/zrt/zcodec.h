#pragma once

#include <QString>

namespace zrt::zcodec {

// Base64 of the text's UTF-8 form.
inline QString BASE64EncodeWString(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace zrt::zcodec
