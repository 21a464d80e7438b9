#include "zdrovcrashwidgetgetter.h"

#include "docpages/page/zdrovardopage.h"
#include "util/unimplemented.h"

ZDrovCrashWidgetGetter::ZDrovCrashWidgetGetter(ZDrovArdoPage *page)
    : QObject(page)
{
    DROV_UNIMPLEMENTED();
}

ZDrovCrashWidgetBase *ZDrovCrashWidgetGetter::widget() const
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

ZDrovCrashWidgetBase *ZDrovCrashWidgetGetter::createCrashWidgets()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}

QWidget *ZDrovCrashWidgetGetter::createExceptionWidgets()
{
    DROV_UNIMPLEMENTED();
    return nullptr;
}
