#pragma once

#include "dozovov/widgets/zlitecontentdlg.h"

/// Asks whether to save a document before it is sent to another of the user's devices.
class ZSendMyDeviceDialog : public ZLiteContentDlg
{
    Q_OBJECT

public:
    using ZLiteContentDlg::ZLiteContentDlg;

    void done(int result) override;

signals:
    /// \a answer is the ButtonType that ended the dialog.
    void closeDlg(int answer);
};
