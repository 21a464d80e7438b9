#pragma once

#include <QString>

// The 32-character key text of the statistics records and of the addresses that shortcuts carry: the common setting
// "StatisticsCipherKey" when it holds 32 characters, else the one built in. Read once per process.
QString statisticsCipherKey();
// The built-in key text: the MD5 digest, in lower-case hexadecimal, of a text kept scrambled.
QString builtInStatisticsCipherKey();
