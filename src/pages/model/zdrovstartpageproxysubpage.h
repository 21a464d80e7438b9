#pragma once

#include "zdrovproxysubpage.h"

/// The start tab until the start page has been built.
class ZDrovStartPageProxySubPage : public ZDrovProxySubPage
{
    Q_OBJECT

public:
    explicit ZDrovStartPageProxySubPage(ZDrovSubPages *list);

    SubPageTabLocation getTabLocation() const override { return FixedTabArea; }
    bool getAllowContextMenu() const override { return false; }
    bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *) override { return false; }

protected:
    ZDrovTabDelegate *createTabDelegate(QWidget *parent) override;

private slots:
    void slot_currentAccountChanged();
    void slot_userInfoChanged();
};
