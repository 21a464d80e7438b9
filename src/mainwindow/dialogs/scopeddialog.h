#pragma once

#include <QPointer>

/// Owns a dialog for one modal run. Unlike one on the stack, the dialog may be destroyed with its parent meanwhile;
/// exec() then answers "rejected".
template <typename Dialog>
class ScopedDialog
{
public:
    explicit ScopedDialog(Dialog *dialog)
        : m_dialog(dialog)
    {
    }
    ~ScopedDialog() { delete m_dialog.data(); }
    Q_DISABLE_COPY_MOVE(ScopedDialog)

    Dialog *operator->() const { return m_dialog; }

private:
    const QPointer<Dialog> m_dialog;
};
