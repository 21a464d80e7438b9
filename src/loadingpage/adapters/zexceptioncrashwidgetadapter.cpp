#include "zexceptioncrashwidgetadapter.h"

#include "docpages/page/zdrovardopage.h"
#include "util/unimplemented.h"

ZExceptionCrashWidgetAdapter::ZExceptionCrashWidgetAdapter(ZDrovArdoPage *page, QWidget *parent)
    : QWidget(parent ? parent : page)
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionCrashWidgetAdapter::fillProperties(bool)
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionCrashWidgetAdapter::focusExceptionWidget(int)
{
    DROV_UNIMPLEMENTED();
}
