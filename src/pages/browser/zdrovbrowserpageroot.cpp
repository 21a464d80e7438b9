/*
 * Passes the parent on; creating a browser is allowed initially.
 */
#include "zdrovbrowserpageroot.h"

ZDrovBrowserPageRoot::ZDrovBrowserPageRoot(QWidget *parent)
    : ZDrovAppPage(parent)
{
}
