#include "zdrovwebdockpaneljshandle.h"

#include "util/unimplemented.h"

ZDrovWebDockPanelJsHandle *ZDrovWebDockPanelJsHandle::instance()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QPointer<QWidget> ZDrovWebDockPanelJsHandle::webBrowserWidget(int) const
{
    DROV_UNIMPLEMENTED();
    return {};
}
