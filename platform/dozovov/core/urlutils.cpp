#include "urlutils.h"

#include <QUrl>

#include <algorithm>

namespace dozovov {
namespace {

constexpr int Ip4Parts = 4;
constexpr uint MaxIp4Part = 255;

bool isDecimalByte(const QStringRef &part)
{
    const bool digits = !part.isEmpty() && part.size() <= 3
                        && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && part.toUInt() <= MaxIp4Part;
}

// Of a host as QUrl gives it: QUrl writes an IPv4 address as four decimal numbers, whatever form it was given in, and
// lets a colon into a host only in an IPv6 address.
bool isNumericHost(const QString &host)
{
    if (host.contains(u':'))
        return true;
    const QVector<QStringRef> parts = host.splitRef(u'.');
    return parts.size() == Ip4Parts && std::all_of(parts.begin(), parts.end(), isDecimalByte);
}

} // namespace

QString getDomainFromUrl(const QString &url, int levels)
{
    const QString host = QUrl(url).host();
    if (levels <= 0 || host.count('.') < levels || isNumericHost(host))
        return host;
    return host.section('.', -levels);
}

bool isTopDomainMatched(const QString &host, const QString &domain)
{
    return !domain.isEmpty()
           && (host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith('.' + domain, Qt::CaseInsensitive));
}

} // namespace dozovov
