#pragma once

#include "zdrovpage.h"

class ZAppContext;

/// The page of one of the suite's apps.
class ZDrovAppPage : public ZDrovPage
{
    Q_OBJECT

public:
    using ZDrovPage::ZDrovPage;

    /// Called at every run of the app; at the first, before init().
    virtual void setAppContext(const ZAppContext &) {}
};
