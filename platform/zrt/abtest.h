#pragma once

#include <QString>

namespace zrt::abtest {

// The A/B-test groups that this installation belongs to, separated by commas: the attribute "groups" of the switch
// "ABTest". False when it is not set.
bool getdcinfo(QString &groups);

} // namespace zrt::abtest
