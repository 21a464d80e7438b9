#include "zdrovservicescode.h"

#include "idl/zdrovservicescode.h"
#include "util/system/servicecode.h"

IZDrovServicesCode *drovServicesCode()
{
    return serviceCode<IZDrovServicesCode>(QStringLiteral("zdrovservices"), ZDrovServicesCodeEntry);
}
