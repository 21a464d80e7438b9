#include "zdrovcrashwidgetbase.h"

#include "util/unimplemented.h"

ZDrovCrashWidgetBase::ZDrovCrashWidgetBase(QWidget *parent)
    : QWidget(parent)
{
    DROV_UNIMPLEMENTED();
}
