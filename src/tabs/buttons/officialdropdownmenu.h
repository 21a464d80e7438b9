#pragma once

#include <QMenu>

class ZDrovNewTabButton;

/// The drop-down that lies over the official "New Document" button for as long as the pointer is on it.
class OfficialDropdownMenu : public QMenu
{
    Q_OBJECT

public:
    explicit OfficialDropdownMenu(ZDrovNewTabButton *owner);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
