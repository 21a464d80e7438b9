#pragma once

#include "zsharedvariant.h"

class IJSApiBrowsersGroup;

// Any object of the script interface. It is held by shared pointers, and asked for another interface by a dynamic cast.
class IJSUnknown
{
public:
    virtual ~IJSUnknown() = default;
};

// A script object whose members are read by name.
class IJSONValue : public virtual IJSUnknown
{
public:
    // Ok when the member exists.
    virtual ZScriptResult getMember(const QString &name, ZSharedVariant &value) = 0;
};

class IJSFunction : public virtual IJSUnknown
{
public:
    virtual ZScriptResult invoke(const std::vector<ZSharedVariant> &arguments, IJSONValue *thisObject,
                                 ZSharedVariant &result) = 0;
};
