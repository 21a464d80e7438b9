#pragma once

#include "pages/model/zdrovsubpage.h"
#include "zdrovexport.h"

#include <QPointer>

class ZDrovBrowserWidgetBase;

/// The tab of a web page.
class ZDROV_EXPORT ZDrovBrowserSubPage : public ZDrovSubPage
{
    Q_OBJECT

public:
    using ZDrovSubPage::ZDrovSubPage;

    /// Null once the widget has gone.
    ZDrovBrowserWidgetBase *getBrowser() const;
    void setBrowser(ZDrovBrowserWidgetBase *browser);
    /// Empty unless the page is a registered web app.
    QString webAppTitle() const;
    bool tabDelegateIsEmpty() const;

private:
    QPointer<ZDrovBrowserWidgetBase> m_browser;
};
