/*
 * Holds up the start until the licence agreement is settled: the cases that owe nothing return
 * true early, and the rest wait in a modal dialog. Acceptance is kept under one settings key.
 */
#include "eula.h"

#include "app/zdrovapplication.h"
#include "startup/core/zdrovstartup.h"
#include "startup/firstrun/zxdroveuladlg.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

bool ensureEulaAccepted(const std::function<void()> &beforeShow)
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (startup && (startup->getAppMode() & ZDrovStartup::ProfilingMode))
        return true;

    const QString acceptedKey = QStringLiteral("AcceptedEULA");
    zrt::ZCommonSettings settings;
    if (!zrt::zcmc::support("EULAPopup") || settings.value(acceptedKey, false).toBool())
        return true;

    ZxDrovEulaDlg dialog;
    dialog.activateWindow();
    if (beforeShow)
        beforeShow();
    // A refusal stores nothing, so the next call asks again.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings.setValue(acceptedKey, true);
    return true;
}
