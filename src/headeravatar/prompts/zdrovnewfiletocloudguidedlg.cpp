#include "zdrovnewfiletocloudguidedlg.h"

#include "util/unimplemented.h"

ZDrovNewFileToCloudGuideDlg::ZDrovNewFileToCloudGuideDlg(QWidget *parent)
    : QDialog(parent)
{
    DROV_UNIMPLEMENTED();
    setAttribute(Qt::WA_DeleteOnClose);
}
