#include "zdrovconfigguiderdlg.h"

#include "util/unimplemented.h"

ZDrovConfigGuiderDlg::ZDrovConfigGuiderDlg(Mode, QWidget *parent)
    : QDialog(parent)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovConfigGuiderDlg::init(const QStringList &)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovConfigGuiderDlg::exec()
{
    DROV_UNIMPLEMENTED();
    return Accepted;
}
