#pragma once

#include "tabs/tab/zdrovtabdelegate.h"

/// The tab of the information centre, which looks like a default tab, with the icon of a web page that has none of
/// its own: its page brings no favicon, and the tab comes back before the page loads.
class ZDrovInfoCenterPageTabDelegate : public ZDrovTabDelegate
{
    Q_OBJECT

public:
    using ZDrovTabDelegate::ZDrovTabDelegate;

    QIcon getIcon(const QString &fileName) override;
};
