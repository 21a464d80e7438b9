#pragma once

#include "tabs/tab/zdrovtabdelegate.h"

/// The tab of the information centre, which looks like a default tab.
class ZDrovInfoCenterPageTabDelegate : public ZDrovTabDelegate
{
    Q_OBJECT

public:
    using ZDrovTabDelegate::ZDrovTabDelegate;
};
