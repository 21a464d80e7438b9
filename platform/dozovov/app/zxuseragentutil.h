#pragma once

#include <QString>

/// The text that the suite's own requests name themselves by in "User-Agent".
class ZxUserAgentUtil
{
public:
    /// "<product>/<version> (<system> <version>; <architecture>)".
    static QString getUserAgent();
};
