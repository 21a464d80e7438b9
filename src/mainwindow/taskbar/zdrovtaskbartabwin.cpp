#include "zdrovtaskbartabwin.h"

#include "tabs/tab/zdrovtab.h"
#include "util/unimplemented.h"

ZDrovTaskbarTabWin::ZDrovTaskbarTabWin(ZDrovTab *tab, const QString &, ZDrovTaskbarRegister *)
    : QObject(tab)
{
    DROV_UNIMPLEMENTED();
}

QSize ZDrovTaskbarTabWin::windowFrameSize(ZDrovMainWindow *)
{
    DROV_UNIMPLEMENTED();
    return {};
}

void ZDrovTaskbarTabWin::grabWindow(bool, bool)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTaskbarTabWin::invalidateIconicBitmaps()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTaskbarTabWin::updateIcon()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovTaskbarTabWin::updateTitle()
{
    DROV_UNIMPLEMENTED();
}
