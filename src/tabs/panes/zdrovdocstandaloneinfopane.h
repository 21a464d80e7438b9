#pragma once

#include "zdrovdoctabstatuspane.h"

class ZDrovStandaloneWindowHeaderbar;

/// The status pane of the document in a standalone window.
class ZDrovDocStandaloneInfoPane : public ZDrovDocTabStatusPane
{
    Q_OBJECT

public:
    /// Null when there is no such pane.
    static ZDrovDocStandaloneInfoPane *create(ZDrovStandaloneWindowHeaderbar *header);

    /// Shows the header bar's document. False while its name and folder are not known.
    bool setSubPage(ZDrovStandaloneWindowHeaderbar *header, QString &fileName, QString &path);

private:
    using ZDrovDocTabStatusPane::ZDrovDocTabStatusPane;
};
