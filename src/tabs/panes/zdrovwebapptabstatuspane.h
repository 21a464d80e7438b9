#pragma once

#include "zdrovtabstatuspane.h"

/// The status pane of a web app's tab.
class ZDrovWebAppTabStatusPane : public ZDrovTabStatusPane
{
    Q_OBJECT

public:
    explicit ZDrovWebAppTabStatusPane(QWidget *parent);
};
