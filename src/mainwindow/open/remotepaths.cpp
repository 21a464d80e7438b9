/*
 * Tells whether a list of paths may be opened, by holding the scheme and host of each entry
 * against configured lists. While the switch is off, every list passes. Otherwise one entry that
 * fails is enough to turn down the whole list.
 */
#include "remotepaths.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/urlutils.h"
#include "dozovov/remote/zdomainmgr.h"
#include "zrt/zcmc.h"

#include <QUrl>

#include <algorithm>

namespace {

constexpr char SwitchName[] = "RemotePathCheckWhenOpenFile";

QStringList configuredList(const char *key)
{
    // Lowering the case here lets the schemes match, as QUrl gives schemes and hosts in lower
    // case.
    return zrt::zcmc::value(SwitchName, key).toLower().split(';', Qt::SkipEmptyParts);
}

QStringList allowedHosts()
{
    QStringList hosts = configuredList("hostList");
    const ZCoreApplication *application = ZCoreApplication::instance();
    if (const ZDomainMgr *domains = application ? application->getDomainMgr() : nullptr)
        hosts << QUrl(domains->getDomainUrl("root")).host() << QUrl(domains->getAccountUrl()).host();
    // An unset address has an empty host, which must not take part in the domain comparison.
    hosts.removeAll(QString());
    return hosts;
}

} // namespace

bool isSafeRemotePathList(const QStringList &files)
{
    if (!zrt::zcmc::support(SwitchName))
        return true;
    static const QStringList ownSchemes{"file", "plugin", "zalurl"};
    const QStringList schemes = configuredList("schemeList");
    const QStringList hosts = allowedHosts();
    return std::all_of(files.begin(), files.end(), [&](const QString &file) {
        const QUrl url = QUrl::fromUserInput(file);
        if (!url.isValid() || ownSchemes.contains(url.scheme()))
            return true;
        const auto covers = [&url](const QString &host) { return dozovov::isTopDomainMatched(url.host(), host); };
        // Scheme and host must both match, so a listed host under an unlisted scheme fails.
        return schemes.contains(url.scheme()) && std::any_of(hosts.begin(), hosts.end(), covers);
    });
}
