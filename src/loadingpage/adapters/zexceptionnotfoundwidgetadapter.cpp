#include "zexceptionnotfoundwidgetadapter.h"

#include "docpages/page/zdrovardopage.h"
#include "util/unimplemented.h"

ZExceptionNotFoundWidgetAdapter::ZExceptionNotFoundWidgetAdapter(ZDrovArdoPage *page, QWidget *parent)
    : QWidget(parent ? parent : page)
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionNotFoundWidgetAdapter::updateFromPage()
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionNotFoundWidgetAdapter::onSubPageActivated(ZDrovSubPage *)
{
    DROV_UNIMPLEMENTED();
}

void ZExceptionNotFoundWidgetAdapter::focusExceptionWidget(int)
{
    DROV_UNIMPLEMENTED();
}
