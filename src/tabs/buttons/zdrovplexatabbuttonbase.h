#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// A button of the template store that looks like a tab.
class ZDrovPlexaTabButtonBase : public ZLiteButton
{
    Q_OBJECT

public:
    using ZLiteButton::ZLiteButton;

    bool isHovered() const;
    /// A collapsed button shows its icon only.
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);
};
