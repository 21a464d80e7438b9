/*
 * Finds the running edition's bit and tests it against the caller's masks, which decide whether
 * the value exists and whether it is read through ZLantrelCloudMgr or straight from the product
 * configuration. The edition is looked up at each call; a bit of 0 fails each mask test.
 */
#include "cloudmoduleconfig.h"

#include "zlantrelcloudmgr.h"
#include "zrt/zcmc.h"

namespace {

// The running edition's bit in the masks; 0 when the configuration names no edition.
quint64 runningEdition()
{
    struct Edition
    {
        const char *name;
        int bit;
    };
    constexpr Edition Editions[] = {{"win32", 0}, {"winEnterprise", 2}, {"winOverseas", 3}};

    // The first edition that is switched on wins. With "winOverseas" alone the result is 1 << 3,
    // that is 8.
    for (const Edition &edition : Editions) {
        if (zrt::zcmc::boolValue("CloudSwitch", edition.name))
            return quint64(1) << edition.bit;
    }
    return 0;
}

QVariant readDirectly(const ZLantrelConfigCenterInfo &info, const QVariant &defaultValue)
{
    constexpr int ProductSources = 37;
    const QVariant value = zrt::configs::getValue(info.subPath + info.key, ProductSources);
    return value.isNull() ? defaultValue : value;
}

} // namespace

bool cloudModuleReadBool(const ZCloudModuleEditionMasks &masks, const ZLantrelConfigCenterInfo &info)
{
    const quint64 edition = runningEdition();
    if (!(masks.enabled & edition))
        return false;
    const bool defaultValue = masks.defaults & edition;
    if (masks.viaProxy & edition)
        return ZLantrelCloudMgr::instance()->readBool(info, defaultValue);

    // A default of true reads as 1 here. A stored 1, "1" or "TRUE" counts as true, a 2 or "yes" as
    // false.
    const QVariant value = readDirectly(info, defaultValue);
    return value.toInt() == 1 || value.toString().compare("true", Qt::CaseInsensitive) == 0;
}

QVariant cloudModuleReadValue(const ZCloudModuleEditionMasks &masks, const ZLantrelConfigCenterInfo &info,
                              const QVariant &defaultValue)
{
    const quint64 edition = runningEdition();
    if (!(masks.enabled & edition))
        return defaultValue;
    if (masks.viaProxy & edition)
        return ZLantrelCloudMgr::instance()->readValue(info, defaultValue);
    return readDirectly(info, defaultValue);
}
