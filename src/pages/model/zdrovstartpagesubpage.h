#pragma once

#include "zdrovexport.h"
#include "zdrovsubpage.h"

/// The start tab: fixed at the left of the tab bar, and not closable.
class ZDROV_EXPORT ZDrovStartPageSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    explicit ZDrovStartPageSubPage(ZDrovSubPages *list);

    /// Depends on the edition, the account and the application that the process serves; empty for a logo-only tab.
    static QString getTitle();

    SubPageTabLocation getTabLocation() const override { return FixedTabArea; }
    bool getAllowContextMenu() const override { return false; }
    bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *) override { return false; }

protected:
    ZDrovTabDelegate *createTabDelegate(QWidget *parent) override;

private:
    static QString independentTitle();
};
