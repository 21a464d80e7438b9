#pragma once

/// The shell's side of the module that shows another program's window as a page.
class ZEmbedDrovPageProxy
{
public:
    static bool isEmbedPageEnabled();
};
