#include "httprequest.h"

#include <utility>

namespace {

const QByteArray LineEnd("\r\n");
const QByteArray HeaderEnd("\r\n\r\n");

// The characters of a token (RFC 9110, 5.6.2).
bool isToken(const QByteArray &text)
{
    static const QByteArray Punctuation("!#$%&'*+-.^_`|~");
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && !Punctuation.contains(c))
            return false;
    }
    return true;
}

bool isFieldValue(const QByteArray &text)
{
    for (const char c : text) {
        const auto byte = quint8(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return false;
    }
    return true;
}

bool isTarget(const QByteArray &target)
{
    if (!target.startsWith('/'))
        return false;
    for (const char c : target) {
        const auto byte = quint8(c);
        if (byte <= 0x20 || byte >= 0x7F)
            return false;
    }
    return true;
}

} // namespace

HttpRequest::State HttpRequest::append(const QByteArray &bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    m_buffer += bytes;
    if (!m_headerRead) {
        const int end = m_buffer.indexOf(HeaderEnd);
        if (end < 0) {
            if (m_buffer.size() > MaxHeaderBytes)
                m_state = State::Bad;
            return m_state;
        }
        if (end + HeaderEnd.size() > MaxHeaderBytes || readHeader(end) == State::Bad) {
            m_state = State::Bad;
            return m_state;
        }
        m_buffer.remove(0, end + HeaderEnd.size());
        m_headerRead = true;
    }
    if (m_buffer.size() >= m_bodyLength)
        m_state = State::Complete;
    return m_state;
}

HttpRequest::State HttpRequest::readHeader(int end)
{
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    for (const QByteArray &line : lines) {
        if (!line.endsWith('\r') && &line != &lines.last())
            return State::Bad;
    }
    const QList<QByteArray> request = lines.first().chopped(lines.size() > 1 ? 1 : 0).split(' ');
    if (request.size() != 3 || !isToken(request[0]) || !isTarget(request[1])
        || (request[2] != "HTTP/1.1" && request[2] != "HTTP/1.0"))
        return State::Bad;
    m_method = request[0];
    m_target = request[1];

    bool lengthSeen = false;
    bool hostSeen = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const int colon = line.indexOf(':');
        // A continued line (obsolete folding) is refused, as is a name with spaces.
        if (colon <= 0 || !isToken(line.left(colon)))
            return State::Bad;
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (!isFieldValue(value))
            return State::Bad;
        if (name == "transfer-encoding")
            return State::Bad;
        // Two hosts would let a check read one and a proxy or cache on the way another (RFC 9112, 3.2).
        if (name == "host" && std::exchange(hostSeen, true))
            return State::Bad;
        if (name == "content-length") {
            bool number = false;
            const qint64 length = value.toLongLong(&number);
            if (!number || length < 0 || value.startsWith('+') || (lengthSeen && length != m_bodyLength)
                || length > MaxBodyBytes)
                return State::Bad;
            lengthSeen = true;
            m_bodyLength = length;
        }
        m_headers.append({name, value});
    }
    if (request[2] == "HTTP/1.1" && header("host").isEmpty())
        return State::Bad;
    return State::Complete;
}

QByteArray HttpRequest::path() const
{
    const int query = m_target.indexOf('?');
    return query < 0 ? m_target : m_target.left(query);
}

QByteArray HttpRequest::header(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    for (const auto &field : m_headers) {
        if (field.first == wanted)
            return field.second;
    }
    return {};
}
