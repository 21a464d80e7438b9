#pragma once

#include <QVariantMap>

/// Creates documents for callers that have no main window at hand.
class ZDrovNewHelper
{
public:
    static void handleCreateBlankFile(const QString &appName, const QString &, const QString &source,
                                      const QVariantMap &options);
};
