#pragma once

#include <QVariantMap>

// A cloud-document link of the suite's own protocol ("zalardo://fileid=12&displayname=...") as an open request.

/// The three switches that add keys to a request, read by the caller once per link.
struct CloudOpenLinkSwitches
{
    bool readingMode = false;
    bool aiTrain = true;
    bool inheritIndex = true;
};

/// Never rejects a link: missing keys give empty texts, 0 or false. \a last marks the link that ends its list, whose
/// document becomes the active tab.
QVariantMap cloudOpenRequestFromLink(const QString &link, bool last, const CloudOpenLinkSwitches &switches);
/// The switches as the product's configuration sets them now.
CloudOpenLinkSwitches currentCloudOpenLinkSwitches();
