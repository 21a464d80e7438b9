#include "zdrovshorttimebatchexecutefilehelper.h"

#include "util/unimplemented.h"

ZDrovShortTimeBatchExecuteFileHelper::ZDrovShortTimeBatchExecuteFileHelper(QObject *parent)
    : QObject(parent)
{
    DROV_UNIMPLEMENTED();
}
