#pragma once

#include "os/registry.h"

/// A number from the user's "ResourceManager" key.
inline int readRegistryDword(const char *name, int defaultValue)
{
    return os::Registry(os::Hive::User, os::Registry::productKey("6.0/Common/ResourceManager"))
        .value(name, defaultValue)
        .toInt();
}
