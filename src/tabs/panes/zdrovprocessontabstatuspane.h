#pragma once

#include "zdrovtabstatuspane.h"

/// The status pane of a diagram's tab.
class ZDrovProcessonTabStatusPane : public ZDrovTabStatusPane
{
    Q_OBJECT

public:
    explicit ZDrovProcessonTabStatusPane(QWidget *parent);
};
