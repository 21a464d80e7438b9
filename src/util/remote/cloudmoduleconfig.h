#pragma once

#include "zlantrelconfigcenterinfo.h"

// The cloud module's values are configured per product edition. Each mask has one bit per edition.
struct ZCloudModuleEditionMasks
{
    // The editions in which the value exists.
    quint64 enabled = 0;
    // Those in which it comes from the remote service rather than the product configuration.
    quint64 viaProxy = 0;
    // Those in which a boolean value defaults to true.
    quint64 defaults = 0;
};

// Packs a literal with one byte per group of editions into consecutive bits: four of the lowest byte, then three of
// each of the next five.
constexpr quint64 packEditionMask(quint64 grouped)
{
    quint64 mask = 0;
    int position = 0;
    for (const int editions : {4, 3, 3, 3, 3, 3}) {
        mask |= (grouped & ((1U << editions) - 1)) << position;
        position += editions;
        grouped >>= 8;
    }
    return mask;
}

// In an edition that does not have the value, or without any edition, the answer is false or the default.
bool cloudModuleReadBool(const ZCloudModuleEditionMasks &masks, const ZLantrelConfigCenterInfo &info);
QVariant cloudModuleReadValue(const ZCloudModuleEditionMasks &masks, const ZLantrelConfigCenterInfo &info,
                              const QVariant &defaultValue);
