/*
 * Tracks acceptance in the user's settings and the showing in a static of the process, and runs
 * the modal dialog that leads to both.
 */
#include "loginprotocol.h"

#include "startup/firstrun/zlumologinprotocoldlg.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QPointer>

namespace {

constexpr char AcceptedKey[] = "isProtocolAccpeted";
bool s_dialogShown = false;

} // namespace

bool isLoginProtocolAccepted()
{
    return zrt::ZCommonSettings().value(AcceptedKey, false).toBool();
}

void setLoginProtocolAccepted()
{
    zrt::ZCommonSettings().setValue(AcceptedKey, true);
}

bool isLoginProtocolDlgShown()
{
    return s_dialogShown;
}

void setLoginProtocolDlgShown()
{
    s_dialogShown = true;
}

bool showLoginProtocolDlg(QWidget *window)
{
    if (!zrt::zcmc::support("isNeedAcceptPrivacy") || isLoginProtocolAccepted() || isLoginProtocolDlgShown())
        return false;

    // A request to quit can take the window, and the dialog with it.
    const QPointer<QWidget> parent(window);
    const QPointer<ZLumoLoginProtocolDlg> dialog(new ZLumoLoginProtocolDlg(window));
    dialog->setPrivacyStatName();
    // Set before exec(), whose event loop can bring another call in here; that call then finds the
    // dialog shown and returns false.
    setLoginProtocolDlgShown();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // If the window took the dialog with it, the pointer is null and the delete does nothing.
    delete dialog;

    if (accepted)
        setLoginProtocolAccepted();
    else if (parent)
        parent->close();
    return !accepted;
}
