#include "mainwindow/zdrovmainwindow_p.h"

#include "util/unimplemented.h"

void ZDrovMainWindow::dragEnterEvent(QDragEnterEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindow::dropEvent(QDropEvent *)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovMainWindowPrivate::on_processHost_DragFile(const QStringList &, qint64, const QString &)
{
    DROV_UNIMPLEMENTED();
}
