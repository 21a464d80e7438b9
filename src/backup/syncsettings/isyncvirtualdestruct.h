#pragma once

#include "zdrovexport.h"

// The common base of the synchronised settings store's interfaces, so that any of them can be deleted through it.
class ZDROV_EXPORT ISyncVirtualDestruct
{
public:
    virtual ~ISyncVirtualDestruct() = default;
};
