// The module registers its factory with the shell as it loads, and takes it back as it unloads.

#include "pages/browser/zdrovbrowserfactory.h"
#include "webengine.h"
#include "zdrovbrowsermodulefactory.h"

namespace {

struct Registration
{
    Registration()
    {
        zdrovbrowser::prepareEngine();
        ZDrovBrowserFactory::registerFactory(&factory);
    }
    ~Registration() { ZDrovBrowserFactory::unregisterFactory(); }

    ZDrovBrowserModuleFactory factory;
};

const Registration registration;

} // namespace
