#pragma once

#include <QFile>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

namespace zcrashdumper {

/// A text for signal handlers and shared memory: it never allocates, and drops what does not fit. Zeroed memory is an
/// empty one.
template <size_t Size>
class FixedText
{
public:
    const char *data() const { return m_text; }
    size_t size() const { return strnlen(m_text, Size - 1); }
    bool isEmpty() const { return !m_text[0]; }
    void clear() { m_text[0] = '\0'; }

    void append(std::string_view text)
    {
        char *end = m_text + size();
        end[text.copy(end, m_text + Size - 1 - end)] = '\0';
    }

    void appendNumber(qint64 number)
    {
        char digits[24];
        append({digits, size_t(std::to_chars(digits, std::end(digits), number).ptr - digits)});
    }

    // Not for signal handlers.
    void assign(const QString &text) { qstrncpy(m_text, QFile::encodeName(text).constData(), Size); }
    QString toString() const { return QFile::decodeName(QByteArray(m_text, int(size()))); }

private:
    char m_text[Size] = {};
};

using NameText = FixedText<260>;
using PathText = FixedText<PATH_MAX>;

} // namespace zcrashdumper
