#include "zmarkdownswitch.h"

#include "dozovov/core/fileutils.h"
#include "zmarkdownswitch_p.h"
#include "zrt/zcc.h"

namespace {

bool readMarkdownSwitch(const char *key)
{
    return zrt::zcc::value(zrt::zcc::commonPerfix() + key, false).toBool();
}

} // namespace

bool ZMarkdownSwitch::isMarkdownPageEnabled(const QString &path, bool cloudOnly) const
{
    if (!readMarkdownSwitch(LocalMarkdownKey))
        return false;
    if (!cloudOnly && !dozovov::checkIsCloudFile(path))
        return true;
    return readMarkdownSwitch(CloudMarkdownKey);
}

const ZMarkdownSwitch &markdownSwitchInstance()
{
    static const ZMarkdownSwitch instance{};
    return instance;
}
