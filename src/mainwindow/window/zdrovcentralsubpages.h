#pragma once

#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"

/// Every sub page of one main window. The tab bar follows it, and learns from it where a new tab belongs.
class ZDrovCentralSubPages : public ZDrovSubPages
{
    Q_OBJECT

public:
    explicit ZDrovCentralSubPages(QObject *parent);

    void addSubPage(ZDrovSubPage *subPage, ZDrovPage::ProxyStrategy strategy, ZDrovSubPage *reference);
    /// The list appends; \a index is only passed on, for the tab.
    void insertSubPage(int index, ZDrovSubPage *subPage);

signals:
    /// \a strategy is a ZDrovPage::ProxyStrategy; \a reference, which may be null, is the sub page that it relates to.
    void subPageAdded(ZDrovSubPage *subPage, int strategy, ZDrovSubPage *reference);
    void subPageInserted(int index, ZDrovSubPage *subPage);
};
