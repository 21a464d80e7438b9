#include "zdrovstartup_p.h"

#include "util/unimplemented.h"

bool ZDrovStartup::consumeSmartDispatchFlags(QVariantMap &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
