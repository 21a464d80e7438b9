#include "zupdatepatch.h"

#include "util/unimplemented.h"

ZUpdatePatch *ZUpdatePatch::instance()
{
    static ZUpdatePatch downloader;
    return &downloader;
}

void ZUpdatePatch::resetUrls()
{
    DROV_UNIMPLEMENTED();
}

void ZUpdatePatch::patch()
{
    DROV_UNIMPLEMENTED();
}

void ZUpdatePatch::cancel()
{
    DROV_UNIMPLEMENTED();
}
