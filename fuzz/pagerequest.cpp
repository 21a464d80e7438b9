// A request to the cloud service's page server, as any program of the user may send it. The first byte sets the size
// of the pieces in which the rest arrives. The parser must stay within its bounds and never take back a verdict.

#include "pages/httprequest.h"

#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));

    HttpRequest request;
    HttpRequest::State last = HttpRequest::State::Incomplete;
    for (int offset = 0; offset < bytes.size(); offset += piece) {
        const HttpRequest::State state = request.append(bytes.mid(offset, piece));
        if (last != HttpRequest::State::Incomplete && state != last)
            fail("a verdict was taken back");
        last = state;
    }
    const int headerEnd = bytes.indexOf("\r\n\r\n");
    if (last == HttpRequest::State::Complete) {
        if (headerEnd < 0 || headerEnd + 4 > HttpRequest::MaxHeaderBytes)
            fail("a request beyond the header's bound was taken");
        if (!request.path().startsWith('/') || request.method().isEmpty())
            fail("a request without a method or a path was taken");
        if (!request.header("transfer-encoding").isEmpty())
            fail("a request with a transfer encoding was taken");
    }
    if (headerEnd < 0 && bytes.size() <= HttpRequest::MaxHeaderBytes && last != HttpRequest::State::Incomplete
        && last != HttpRequest::State::Bad)
        fail("a request without the end of its header was taken");
    return 0;
}
