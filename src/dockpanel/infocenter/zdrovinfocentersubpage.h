#pragma once

#include "pages/model/zdrovsubpage.h"

/// The one tab of the information-centre page.
class ZDrovInfoCenterSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;

protected:
    ZDrovTabDelegate *createTabDelegate(QWidget *parent) override;
};
