/*
 * Creates the shared service on first use and then returns it.
 */
#include "zrawinputservice.h"

namespace dozovov {

ZRawInputService *ZRawInputService::instance()
{
    static ZRawInputService service;
    return &service;
}

} // namespace dozovov
