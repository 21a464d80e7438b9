#pragma once

#include "zdelayshowwidget.h"

class ZDrovTab;

/// A pop-up under a tab that describes what the tab holds.
class ZDrovTabStatusPane : public ZDelayShowWidget
{
    Q_OBJECT

public:
    using ZDelayShowWidget::ZDelayShowWidget;

    ZDrovTab *tab() const;
    /// Coming from another tab, the pane stops listening to that one and hides. It does not listen to the new one.
    void anchorAt(ZDrovTab *tab);
    /// Anchors the pane, lets it hide when the tab closes, and shows it after the delay.
    void showForTab(ZDrovTab *tab);
};
