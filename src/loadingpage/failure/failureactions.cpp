#include "failureactions.h"

#include "util/unimplemented.h"

void openUrlWithAutoLogin(const QString &)
{
    DROV_UNIMPLEMENTED();
}
