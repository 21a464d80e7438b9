#include "zexceptionlaunchfailadapter.h"

#include "docpages/page/zdrovardopage.h"
#include "util/unimplemented.h"

ZExceptionLaunchFailAdapter::ZExceptionLaunchFailAdapter(ZDrovArdoPage *page, QWidget *parent)
    : QWidget(parent ? parent : page)
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionLaunchFailAdapter::fillProperties()
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionLaunchFailAdapter::focusExceptionWidget(int)
{
    DROV_UNIMPLEMENTED();
}
