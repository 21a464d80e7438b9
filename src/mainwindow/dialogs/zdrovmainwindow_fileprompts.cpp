/*
 * Runs two modal prompts and waits in exec() until the user has answered: a notice that names a
 * file of an unsupported format, and a question asked before a remote link document is opened. The
 * question hands its answer back as a QDialog result, Accepted for OK and Rejected for Cancel or
 * the close button.
 */
#include "mainwindow/zdrovmainwindow_p.h"

#include "scopeddialog.h"
#include "util/widgets/zdrovmessagecontentdlg.h"
#include "zrt/zcmc.h"

void ZDrovMainWindowPrivate::_showMessageContentDlg(QWidget *window, const QString &fileName)
{
    // An ordinary dialog of its window, which the window manager keeps over it and gives the keyboard.
    const ScopedDialog dialog(new ZDrovMessageContentDlg(window, ZLiteContentDlg::WarningIcon));
    dialog->setTitle(ZDrovMainWindow::tr("Open tip"));
    dialog->setContent(ZDrovMainWindow::tr("Cannot open file, unsupported file format!\n(%1)").arg(fileName));
    dialog->setOnlyButton();
    dialog->adjustSize();
    dialog->exec();
}

int ZDrovMainWindowPrivate::_showRiskWarningDlg()
{
    const ScopedDialog dialog(new ZLiteContentDlg(q, ZLiteContentDlg::WarningIcon));
    dialog->setTitle(zrt::zcmc::value("BrandArdoOffice", "value"));
    dialog->setContent(ZDrovMainWindow::tr("A remote link document is being opened. There may be security risks. "
                                           "Please confirm whether to open it."));
    // The two buttons trade their usual roles here.
    dialog->setButtonText(ZLiteContentDlg::CancelButton, ZDrovMainWindow::tr("OK"));
    // Label and result are set as a pair for either button, because the caller gets the result and
    // not the label.
    dialog->setButtonResult(ZLiteContentDlg::CancelButton, QDialog::Accepted);
    dialog->setButtonText(ZLiteContentDlg::ConfirmButton, ZDrovMainWindow::tr("Cancel"));
    dialog->setButtonResult(ZLiteContentDlg::ConfirmButton, QDialog::Rejected);
    dialog->setDefaultButton(ZLiteContentDlg::CancelButton);
    dialog->setCloseButtonResult(QDialog::Rejected);
    return dialog->exec();
}
