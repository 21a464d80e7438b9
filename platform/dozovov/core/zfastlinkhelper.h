#pragma once

#include <QString>

namespace dozovov {

// The user's shortcut to the suite: a desktop entry on the desktop or in the application menu.
class ZFastLinkHelper
{
public:
    static constexpr char NormalIcon[] = "normal";

    // Empty when there is none.
    static QString getFastLinkPath();
    // NAME for a shortcut whose icon is the usual one with "-NAME" appended; otherwise the normal icon.
    static QString getCurrentAppIcon(const QString &linkPath);
};

} // namespace dozovov
