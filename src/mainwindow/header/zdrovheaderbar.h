#pragma once

#include "zdrovheaderbarbase.h"

/// The header bar of a tabbed main window: the tab bar, the account area and the caption buttons.
class ZDrovHeaderBar : public ZDrovHeaderBarBase
{
    Q_OBJECT

public:
    ZDrovHeaderBar(QWidget *parent, ZDrovCentralArea *centralArea);

    ZDrovTabBar *tabBar() const override;
    ZDrovHeaderAvatar *headerAvatar() const override;
    /// The upgrade button, where the edition has one.
    QWidget *headerUpgrade() const;
    /// Whether the tab bar leaves room for the avatar while that is hidden.
    bool reservesAvatarSpace() const;

    bool isSingleLine() const override;
    void setSingleLine(bool singleLine, bool animated) override;
    void setDisableNCHitTest(bool disable) override;
    QPainterPath getPaintingClipPath() const override;
    void openPreviewControlEnableWidget(bool enable) const override;

signals:
    void markRemindMessageRead();
};
