#pragma once

#include "tabs/menus/zdrovmenu.h"
#include "zdrovexport.h"

class ZDrovTab;

/// The list of open tabs of either bar. A row activates its tab or, with its button, closes it; the arrow keys move
/// between the rows and Enter activates one.
class ZDROV_EXPORT TabListMenu : public ZDrovMenu
{
    Q_OBJECT

public:
    /// True while the keys, not the pointer, have last moved the active row.
    static constexpr char KeyboardProperty[] = "tabListKeyboardNavigation";

    explicit TabListMenu(QWidget *parent);

    /// Replaces the rows by one for each visible tab.
    void setTabs(const QList<ZDrovTab *> &tabs, const ZDrovTab *current);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setKeyboardNavigation(bool on);
    void repaintRows();
};
