#include "zdrovdoclosescopeobj.h"

#include "util/unimplemented.h"

ZDrovDoCloseScopeObj::ZDrovDoCloseScopeObj(QObject *)
{
    DROV_UNIMPLEMENTED();
}

ZDrovDoCloseScopeObj::~ZDrovDoCloseScopeObj() = default;

bool ZDrovDoCloseScopeObj::query(QObject *)
{
    DROV_UNIMPLEMENTED();
    return false;
}
