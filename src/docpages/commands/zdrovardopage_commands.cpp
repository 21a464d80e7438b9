#include "docpages/page/zdrovardopage_p.h"

#include "mainwindow/zdrovmainwindow.h"
#include "processcommand.h"

void ZDrovArdoPagePrivate::on_processHost_sendCommand(qint64 wid, const QString &command)
{
    ZDrovMainWindow *window = q->isHostedWindow(wid) ? mainWindow() : nullptr;
    if (!window || !window->centralArea())
        return;
    const ProcessCommand request(q, window, command);
    if (const std::optional<bool> cleanExit = request.announcesCleanExit())
        showCrashOnEnd = !*cleanExit;
    request.run();
}
