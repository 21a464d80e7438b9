/*
 * Answers what the deployment's switches say about a file suffix, looking each answer up at the
 * time of the call and caching nothing. The suffix is used as the key just as it is passed in, so
 * callers must already have brought it into the form that the base class describes.
 */
#include "zonlinefileconfig.h"

#include "zrt/zcmc.h"

namespace {

constexpr char TypesGroup[] = "OnlineFileTypes";
constexpr char BrowserUrlGroup[] = "OnlineFileBrowserUrl";
constexpr char PageArgumentGroup[] = "OnlineFilePageArgument";
constexpr char FullUrlGroup[] = "OnlineFileFullUrl";

} // namespace

QList<QUrl> ZOnlineFileConfig::templateAddresses()
{
    QList<QUrl> addresses;
    for (const char *group : {BrowserUrlGroup, PageArgumentGroup}) {
        for (const QString &text : zrt::zcmc::values(QString::fromLatin1(group))) {
            const QUrl address(text);
            // An address without a scheme is relative and names no origin, so plain page arguments
            // are passed over here.
            if (!address.isRelative())
                addresses.append(address);
        }
    }
    return addresses;
}

ZOnlineFileConfig *ZOnlineFileConfig::instance()
{
    // The object is never deleted, so the pointer stays valid even while other static objects are
    // destroyed at exit.
    static ZOnlineFileConfig *config = new ZOnlineFileConfig;
    return config;
}

bool ZOnlineFileConfig::isOnlineFileType(const QString &suffix) const
{
    return !suffix.isEmpty() && !pageTypeName(suffix).isEmpty();
}

bool ZOnlineFileConfig::isFullUrlType(const QString &suffix) const
{
    return zrt::zcmc::boolValue(FullUrlGroup, suffix);
}

QString ZOnlineFileConfig::browserUrlTemplate(const QString &suffix) const
{
    return zrt::zcmc::value(BrowserUrlGroup, suffix);
}

QString ZOnlineFileConfig::pageArgumentTemplate(const QString &suffix) const
{
    return zrt::zcmc::value(PageArgumentGroup, suffix);
}

QString ZOnlineFileConfig::pageTypeName(const QString &suffix) const
{
    // An empty suffix is answered without a look-up, so it never has a page type.
    return suffix.isEmpty() ? QString() : zrt::zcmc::value(TypesGroup, suffix);
}
