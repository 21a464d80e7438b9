#pragma once

/// Whether the web views' debugging is on: the switch "EnableWebDebug", read once per process. While it is on, web
/// panels load the configured debug address instead of their own.
class ZWebViewDebugFlag
{
public:
    static bool IsEnableWebDebug();
};
