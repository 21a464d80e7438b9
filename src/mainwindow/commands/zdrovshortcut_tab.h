#pragma once

#include "zdrovshortcut.h"

class ZDrovTabBar;

/// Opens, closes or moves between the tabs of a tabbed window.
class ZDrovShortcut_Tab : public ZDrovShortcut
{
    Q_OBJECT

public:
    enum Kind { PreviousTab = 0, NextTab = 1, CloseTab = 3, NewTab = 4 };

    ZDrovShortcut_Tab(const QString &key, QWidget *parent, Kind kind);

    void execute() override;

private:
    ZDrovTabBar *tabBar() const;
    /// A short press returns to the tab that was current before; holding Ctrl walks along the bar.
    void onDelaySwitchTab();
    void newTab(ZDrovTabBar *bar);

    const Kind m_kind;
};
