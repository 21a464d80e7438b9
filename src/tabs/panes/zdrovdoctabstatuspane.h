#pragma once

#include "zdrovtabstatuspane.h"

/// The status pane of a document's tab.
class ZDrovDocTabStatusPane : public ZDrovTabStatusPane
{
    Q_OBJECT

public:
    explicit ZDrovDocTabStatusPane(QWidget *parent);

    void setPageType(int pageType);
    /// What the statistics of the file pane name as the way in which it was opened.
    void setStatPosition(const QString &position);
};
