/*
 * Shows the new-user pane through a ZDrovNewUserGuide that lives for one call, and declines if
 * startup reports a mode other than 0.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "app/zdrovapplication.h"
#include "startup/core/zdrovstartup.h"
#include "zdrovnewuserguide.h"

bool ZDrovMainWindowPrivate::_showUserPaneOstrel(const QVariant &context)
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (startup && startup->getAppMode() != 0)
        return false;
    ZDrovNewUserGuide guide(q);
    return guide.showUserPane(context);
}
