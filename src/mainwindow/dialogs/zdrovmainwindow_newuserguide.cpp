#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

bool ZDrovMainWindowPrivate::_showUserPaneOstrel(const QVariant &)
{
    DROV_UNIMPLEMENTED();
    return false;
}
