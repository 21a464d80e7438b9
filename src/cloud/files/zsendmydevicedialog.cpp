/*
 * Emits the dialog's button type after the base class has handled closing.
 */
#include "zsendmydevicedialog.h"

void ZSendMyDeviceDialog::done(int result)
{
    ZLiteContentDlg::done(result);
    emit closeDlg(gainDoneBtnType());
}
