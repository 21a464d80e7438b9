// A request to the cloud service's page server, as any program of the user may send it: first to the server's own
// parser, in pieces whose size the first byte sets, then over a real connection to the page server of a service that
// runs in this process, with a signed-in account, a shared file and messages behind its pages. "@host@" in the rest
// stands for the server's own host and port, which an input cannot know.
//
// The parser must stay within its bounds, never take back a verdict and take no request with two hosts; the server
// must answer what the parser refuses with 400, a request for another host with 400 and one of another method with
// 405, and send a whole, well-formed answer that no other site may frame to every request that it reads.

#include "cloud/servicefixture.h"
#include "common/fuzzsandbox.h"
#include "pages/httprequest.h"
#include "service/cloudservice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int PatienceMs = 10'000;
const QByteArray HostMark("@host@");
const QByteArray HeaderEnd("\r\n\r\n");

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

HttpRequest::State parse(const QByteArray &bytes, int piece, HttpRequest &request)
{
    HttpRequest::State last = HttpRequest::State::Incomplete;
    for (int offset = 0; offset < bytes.size(); offset += piece) {
        const HttpRequest::State state = request.append(bytes.mid(offset, piece));
        if (last != HttpRequest::State::Incomplete && state != last)
            fail("a verdict was taken back");
        last = state;
    }
    const int headerEnd = bytes.indexOf(HeaderEnd);
    if (last == HttpRequest::State::Complete) {
        if (headerEnd < 0 || headerEnd + 4 > HttpRequest::MaxHeaderBytes)
            fail("a request beyond the header's bound was taken");
        if (!request.path().startsWith('/') || request.method().isEmpty())
            fail("a request without a method or a path was taken");
        if (!request.header("transfer-encoding").isEmpty())
            fail("a request with a transfer encoding was taken");
        int hosts = 0;
        for (const QByteArray &line : bytes.left(headerEnd).split('\n').mid(1))
            hosts += line.toLower().startsWith("host:");
        if (hosts > 1)
            fail("a request with two hosts was taken");
    }
    if (headerEnd < 0 && bytes.size() <= HttpRequest::MaxHeaderBytes && last != HttpRequest::State::Incomplete
        && last != HttpRequest::State::Bad)
        fail("a request without the end of its header was taken");
    return last;
}

/// The whole answer of the page server to the bytes; empty when it sent none before it closed the connection.
QByteArray exchange(quint16 port, const QByteArray &bytes)
{
    const QDeadlineTimer deadline(PatienceMs);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(PatienceMs))
        fail("cannot connect to the page server");
    socket.write(bytes);
    QByteArray answer;
    // The server reads on this thread, so it must be given turns.
    while (socket.state() != QAbstractSocket::UnconnectedState) {
        if (deadline.hasExpired())
            fail("the page server did not answer");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        socket.waitForReadyRead(1);
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

/// The status of a well-formed answer whose length is that of its body.
int statusOf(const QByteArray &answer)
{
    const int end = answer.indexOf(HeaderEnd);
    if (!answer.startsWith("HTTP/1.1 ") || end < 0)
        fail("an answer without a status line or the end of its header");
    bool number = false;
    const int status = answer.mid(9, 3).toInt(&number);
    if (!number || status < 100 || status > 599)
        fail("an answer without a status");
    qint64 length = -1;
    bool unframed = false;
    const QList<QByteArray> lines = answer.left(end + 2).split('\n');
    for (const QByteArray &line : lines.mid(1, lines.size() - 2)) {
        if (!line.endsWith('\r'))
            fail("a header line of the answer does not end in CR LF");
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
        unframed |= line == "X-Frame-Options: DENY\r";
    }
    if (!unframed)
        fail("an answer that another site may frame");
    if (length != answer.size() - end - HeaderEnd.size())
        fail("an answer whose length is not that of its body");
    return status;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Sandbox &sandbox = fuzz::initialise();
    static auto *const service = new fuzz::CloudServiceFixture(sandbox);
    if (size == 0)
        return 0;
    const int piece = 1 + data[0];
    const quint16 port = quint16(QUrl(service->service().pagesOrigin()).port());
    if (port == 0)
        fail("the pages are not served");
    const QByteArray ownHost = "127.0.0.1:" + QByteArray::number(port);
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char *>(data + 1), int(size - 1)).replace(HostMark, ownHost);

    HttpRequest request;
    const HttpRequest::State state = parse(bytes, piece, request);
    // The server waits for the rest of a request that has not come whole, until the connection idles out.
    if (state == HttpRequest::State::Incomplete)
        return 0;

    const int status = statusOf(exchange(port, bytes));
    const QByteArray host = request.header("host");
    if (state == HttpRequest::State::Bad && status != 400)
        fail("a request that the parser refuses was answered");
    if (state == HttpRequest::State::Complete && !host.isEmpty() && host != ownHost
        && host != "localhost:" + QByteArray::number(port) && status != 400)
        fail("a request for another host was answered");
    if (state == HttpRequest::State::Complete && status != 400 && request.method() != "GET" && status != 405)
        fail("a request of another method than GET was answered");
    return 0;
}
