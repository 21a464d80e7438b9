#pragma once

#include "zdesign/zdlistwidget.h"

namespace zd {
class ZDButton;
class ZDLabel;
} // namespace zd

/// The list of components in the reopen-with dialog.
class ZxComponentListWidget : public zd::ZDListWidget
{
    Q_OBJECT

public:
    using zd::ZDListWidget::ZDListWidget;
};

/// What a row shows: an icon, a name and, on the row that unfolds further ones, an arrow.
class ZxComponentListItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZxComponentListItemWidget(QWidget *parent);

    /// Shows the arrow in place of the icon.
    void makeExpander();

    zd::ZDLabel *const iconLabel;
    zd::ZDLabel *const textLabel;
    zd::ZDButton *const arrowButton;

signals:
    void sigMoreComponentClicked(bool expand);

private:
    void onMoreComponentClicked();
};

/// A row, which appends itself to the list together with its widget.
class ZxComponentListItem : public QListWidgetItem
{
public:
    static constexpr int ItemType = UserType + 1;

    ZxComponentListItem(QListWidget *list, int component);

    ZxComponentListItemWidget *const itemWidget;
    const int componentType;
};
