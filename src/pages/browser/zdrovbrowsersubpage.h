#pragma once

#include "pages/model/zdrovsubpage.h"

class ZDrovBrowserWidgetBase;

/// The tab of a web page.
class ZDrovBrowserSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;

    ZDrovBrowserWidgetBase *getBrowser() const;
    /// Empty unless the page is a registered web app.
    QString webAppTitle() const;
    bool tabDelegateIsEmpty() const;
};
