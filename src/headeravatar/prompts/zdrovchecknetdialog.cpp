#include "zdrovchecknetdialog.h"

#include "util/unimplemented.h"

ZDrovCheckNetDialog::ZDrovCheckNetDialog(QWidget *parent, bool)
    : QDialog(parent)
{
    DROV_UNIMPLEMENTED();
}

int ZDrovCheckNetDialog::exec()
{
    DROV_UNIMPLEMENTED();
    return Rejected;
}
