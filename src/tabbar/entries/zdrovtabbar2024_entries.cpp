#include "tabbar/core/zdrovtabbar2024_p.h"

#include "util/unimplemented.h"

void ZDrovTabBar2024Private::registerAsAutoRemoveWidget(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::unregisterAutoRemoveWidget(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::onObjectDestroyed(QObject *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTabBar2024Private::registerEntryWatcher(const QString &, QWidget *)
{
    DROV_UNIMPLEMENTED();
}
