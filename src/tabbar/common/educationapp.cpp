#include "educationapp.h"

#include "dozovov/app/zappmgr.h"
#include "dozovov/app/zappobj.h"

#include <QObject>

#include <memory>

namespace educationapp {

const char AppId[] = "eduworkbench";

namespace {

bool installed(const ZAppMgr *apps)
{
    const ZAppObj *app = apps->getApp(AppId);
    return app && app->isAvailable();
}

} // namespace

void whenKnown(QObject *context, std::function<void(bool installed)> decide)
{
    ZAppMgr *apps = ZAppMgr::getInstance();
    if (apps->isLoaded()) {
        decide(installed(apps));
        return;
    }
    // The catalogue is read on a later turn of the event loop, so that making a bar costs no reading of it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(apps, &ZAppMgr::loadFinished, context, [apps, connection, decide] {
        QObject::disconnect(*connection);
        decide(installed(apps));
    });
    apps->init();
}

} // namespace educationapp
