/*
 * Decides which addresses may go to the desktop. followedLink() sorts a link by its scheme: a mail
 * address passes as it is, a web address goes through desktopAddress() to origins::loadAddress(),
 * and anything else is refused with a reason. An empty QUrl is the refusal throughout.
 */
#include "desktoplinks.h"

#include "zrt/origins.h"

#include <QString>
#include <QUrl>

namespace zrt::links {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUrl desktopAddress(const QUrl &url)
{
    return isWebAddress(url) ? origins::loadAddress(url) : QUrl();
}

QUrl followedLink(const QUrl &url, QString *refusal)
{
    const auto refuse = [refusal](const QString &why) {
        if (refusal)
            *refusal = why;
        return QUrl();
    };
    if (!url.isValid())
        return refuse(QStringLiteral("it is no valid address"));
    const QString scheme = url.scheme().toLower();
    // Settled before the web check, which would refuse it for having no host. "mailto:?subject=x"
    // has an empty path and is refused.
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? refuse(QStringLiteral("it names no mail address")) : url;
    if (!isWebAddress(url))
        return refuse(QStringLiteral("only web and mail addresses go to the desktop, and this is of scheme \"%1\"")
                          .arg(url.scheme().left(32)));
    const QUrl address = desktopAddress(url);
    return address.isEmpty() ? refuse(QStringLiteral("it leads to a port of this machine that the cloud service has "
                                                     "left"))
                             : address;
}

} // namespace zrt::links
