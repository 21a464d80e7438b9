#include "zcrashdumperclient.h"

#include "util/unimplemented.h"

namespace zcrashdumper {

ZCrashDumperClient::Result ZCrashDumperClient::initialize(ZCrashDumperClientOptions)
{
    DROV_UNIMPLEMENTED();
    return Unavailable;
}

} // namespace zcrashdumper
