#include "urlutils.h"

#include <QHostAddress>
#include <QUrl>

namespace dozovov {

QString getDomainFromUrl(const QString &url, int levels)
{
    const QString host = QUrl(url).host();
    if (levels <= 0 || host.count('.') < levels || !QHostAddress(host).isNull())
        return host;
    return host.section('.', -levels);
}

bool isTopDomainMatched(const QString &host, const QString &domain)
{
    return !domain.isEmpty()
           && (host.compare(domain, Qt::CaseInsensitive) == 0 || host.endsWith('.' + domain, Qt::CaseInsensitive));
}

} // namespace dozovov
