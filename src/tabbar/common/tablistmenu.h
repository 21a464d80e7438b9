#pragma once

#include "tabs/menus/zdrovmenu.h"
#include "zdrovexport.h"

class ZDrovTab;

/// The list of open tabs of either bar. A row activates its tab or, with its button, closes it.
class ZDROV_EXPORT TabListMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    explicit TabListMenu(QWidget *parent);

    /// Replaces the rows by one for each visible tab.
    void setTabs(const QList<ZDrovTab *> &tabs, const ZDrovTab *current);
};
