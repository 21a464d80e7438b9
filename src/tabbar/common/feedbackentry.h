#pragma once

#include <QString>

class QWidget;

/// The feedback entry that both tab bars offer: the edition's feedback dialog, or else the feedback page.
namespace feedbackentry {

enum class Dialog {
    /// The configuration asks for the page.
    NotWanted,
    /// The configuration asks for the dialog, which this edition lacks.
    Unavailable,
    Shown,
};

/// Shows the feedback dialog over \a window when "CommonFeedbackDlg"/"show" asks for it.
Dialog showDialog(QWidget *window);

/// The feedback page below \a base, which may already hold a query, with the shell's product, version and
/// distribution appended as they are. \a reencode has the address parsed tolerantly and encoded in full.
QString pageAddress(const QString &base, bool reencode);

} // namespace feedbackentry
