#pragma once

#include "dozovov/widgets/zlitebutton.h"

class QJsonValue;
struct BadgeSwitchConfig;

/// The membership badge beside the avatar.
class ZDrovMemberBadgeWidget : public ZLiteButton
{
    Q_OBJECT

public:
    explicit ZDrovMemberBadgeWidget(QWidget *parent = nullptr);

    /// Whether the configuration wants the badge shown.
    bool isBadgeVisible() const;
    void setAtStartPage(bool atStartPage);
    /// The icon lists of the title and the start page, and the switches.
    void updateBadgeConfig(const QJsonValue &titleIcons, const QJsonValue &startPageIcons,
                           const BadgeSwitchConfig &switches);

signals:
    void requestShowBadgePanel(QWidget *anchor);
    void requestShowOldPanel(QWidget *anchor);
    void badgeVisibilityChanged(bool visible);
};
