#include "zdrovinfocentersubpage.h"

#include "zdrovinfocenterpagetabdelegate.h"

ZDrovTabDelegate *ZDrovInfoCenterSubPage::createTabDelegate(QWidget *parent)
{
    return new ZDrovInfoCenterPageTabDelegate(parent, parent);
}
