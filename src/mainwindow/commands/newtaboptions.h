#pragma once

#include <QVariantMap>

class ZDrovPage;

/// The options that ask for a new file of the kind that \a page shows, or for a blank tab when it shows none. Empty
/// without a page.
QVariantMap newTabOptionsFor(ZDrovPage *page);
