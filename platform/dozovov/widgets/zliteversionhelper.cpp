/*
 * Looks the window id up with QWidget::find(), which gives null for a window of another process,
 * and runs a one-button box that frees itself on closing.
 */
#include "zliteversionhelper.h"

#include "zlitecontentdlg.h"

#include <QCoreApplication>

void dozovov::ZLiteVersionHelper::showNeedUpateFullPackMsgBox(WId window)
{
    auto *box = new ZLiteContentDlg(QWidget::find(window), ZLiteContentDlg::InformationIcon);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTitle(QCoreApplication::translate("ZLiteVersionHelper", "This feature is not installed"));
    box->setContent(QCoreApplication::translate("ZLiteVersionHelper", "Install the full package to use it."));
    box->setOnlyButton();
    box->exec();
}
