#pragma once

#include <QVariantMap>

/// Desktop shortcuts that lead to a page of the suite.
class ZDrovFastLink
{
public:
    /// Opens the page that a shortcut names, as "/pagetype=name parameters".
    static void openAppPage(const QString &value);
    /// Fills in the description of a shortcut to a page of that type, and returns whether it is complete.
    static bool generateFastLinkInfoFromSubPage(int pageType, QVariantMap &info);
    /// Shows the dialog that creates the desktop shortcut that \a info describes.
    static void popCreateFastLinkTipDialog(const QVariantMap &info);
};
