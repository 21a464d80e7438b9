/*
 * Makes the shared service layer on the first call; never null.
 */
#include "service.h"

zrt::service::ZServiceLayer *zrt::service::getServiceLayer()
{
    static ZServiceLayer layer;
    return &layer;
}
