#include "zdrovshortcut.h"

#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/settings/log.h"
#include "zrt/zcc.h"

ZDrovShortcut::ZDrovShortcut(const QString &key, QWidget *parent)
    : QShortcut(QKeySequence(key, QKeySequence::PortableText), parent)
{
}

QString ZDrovShortcut::keyText() const
{
    return key().toString(QKeySequence::PortableText);
}

ZDrovMainWindow *ZDrovShortcut::mainWindow() const
{
    return qobject_cast<ZDrovMainWindow *>(parent());
}

void ZDrovShortcut_OpenFile::execute()
{
    if (!mainWindow() || !drovApp)
        return;
    drovApp->showOpenFileDialog(mainWindow(), {{"showRecentTab", "1"},
                                               {"AllowRecentMultiSel", "1"},
                                               {"IsOpenFile", "1"},
                                               {"showCloudTab", "1"},
                                               {"InfoColFrom", "hotkey"},
                                               {"BusinessFrom", "FD_Drovane_OpenFile_HotKey"}});
}

void ZDrovShortcut_ShowTabMgrPanel::execute()
{
    static const bool supported = zrt::zcc::flushRead("ardooffice/common/zdrovane/isSupportCtrlAltAKey").toBool();
    if (!supported)
        writeLogWarning("shortcut(ctrl+alt+a) switch is not support show tabMgrPanel",
                        "ZDrovShortcut_ShowTabMgrPanel::execute");
    else if (mainWindow())
        mainWindow()->notifyOpenTabMgrPanel("shortcut");
}
