#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::checkOnLineLanguagePlugin()
{
    DROV_UNIMPLEMENTED();
}
