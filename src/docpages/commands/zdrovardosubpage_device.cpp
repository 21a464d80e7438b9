#include "docpages/subpage/zdrovardosubpage.h"

#include "util/unimplemented.h"

void ZDrovArdoSubPage::onActionDocTransfer()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovArdoSubPage::onActionSendMyDevice()
{
    DROV_UNIMPLEMENTED();
}
