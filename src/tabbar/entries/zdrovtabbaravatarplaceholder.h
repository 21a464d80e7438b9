#pragma once

#include <QWidget>

/// Keeps room among the tab bar's entries for the account avatar of the header bar.
class ZDrovTabBarAvatarPlaceHolder : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovTabBarAvatarPlaceHolder(QWidget *tabBar);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};
