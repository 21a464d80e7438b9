#pragma once

#include "zdrovcrashwidgetbase.h"

/// The page for a document process that did not start.
class ZDrovLacunchFailCrashWidget : public ZDrovCrashWidgetBase
{
    Q_OBJECT

public:
    using ZDrovCrashWidgetBase::ZDrovCrashWidgetBase;

    void showCrashPage(bool newCrash) override;
    void setNavigationFocus(int) override {}

private:
    void buildContent();
};
