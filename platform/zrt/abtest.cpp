/*
 * Passes on both the value and the found flag of zcmc::value().
 */
#include "abtest.h"

#include "zcmc.h"

bool zrt::abtest::getdcinfo(QString &groups)
{
    bool found = false;
    groups = zcmc::value("ABTest", "groups", &found);
    return found;
}
