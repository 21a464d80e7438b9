#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One HTTP/1.x request, read as its bytes arrive, within the page server's bounds.
class HttpRequest
{
public:
    static constexpr int MaxHeaderBytes = 16 * 1024;
    static constexpr qint64 MaxBodyBytes = 1024 * 1024;

    enum class State { Incomplete, Complete, Bad };

    // Takes the bytes that arrived; what follows a complete request is not read.
    State append(const QByteArray &bytes);
    State state() const { return m_state; }

    QByteArray method() const { return m_method; }
    // The target without its query.
    QByteArray path() const;
    // The value of the first header of that name, which is matched without case; empty when there is none. A request
    // with more than one Host header is bad.
    QByteArray header(const QByteArray &name) const;

private:
    State readHeader(int end);

    State m_state = State::Incomplete;
    QByteArray m_buffer;
    bool m_headerRead = false;
    qint64 m_bodyLength = 0;
    QByteArray m_method;
    QByteArray m_target;
    QList<QPair<QByteArray, QByteArray>> m_headers;
};
