#pragma once

#include "pages/model/zdrovsubpage.h"
#include "zdrovexport.h"

/// The tab of a script-API browser page; the page's handler delegate decides on closing it.
class ZDROV_EXPORT ZDrovJsapiBrowserPageSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;

    // A page that a web page's script opened cannot be made again without that script, so the work area keeps no
    // record of it.
    bool getWorkAreaRecoverItem(ZDrovWorkAreaRecoverItem *) override { return false; }

protected:
    void queryCloseEvent(QEvent *event) override;
    ZDrovTabDelegate *createTabDelegate(QWidget *parent) override;
};
