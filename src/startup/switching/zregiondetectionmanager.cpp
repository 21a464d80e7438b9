#include "zregiondetectionmanager.h"

#include "util/unimplemented.h"

ZRegionDetectionManager *ZRegionDetectionManager::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

void ZRegionDetectionManager::startDetection()
{
    DROV_UNIMPLEMENTED();
}
