#pragma once

#include "dozovov/widgets/zlitebutton.h"

/// The membership badge beside the avatar.
class ZDrovMemberBadgeWidget : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovMemberBadgeWidget(QWidget *parent = nullptr);

    /// Whether the configuration wants the badge shown.
    bool isBadgeVisible() const;
    void setAtStartPage(bool atStartPage);

signals:
    void requestShowBadgePanel(QWidget *anchor);
    void requestShowOldPanel(QWidget *anchor);
    void badgeVisibilityChanged(bool visible);
};
