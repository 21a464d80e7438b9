#include "zupgradebtnontabbar2024.h"

#include "util/unimplemented.h"

ZUpgradeBtnOnTabBar2024::ZUpgradeBtnOnTabBar2024(QWidget *parent)
    : ZLiteButton(parent, LargeSize)
{
    DROV_UNIMPLEMENTED();
}
