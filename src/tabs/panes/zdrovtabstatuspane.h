#pragma once

#include "zdelayshowwidget.h"

#include <QPointer>

class ZDrovTab;

/// A pop-up under a tab that describes what the tab holds. The tips manager keeps one of each kind and moves it from
/// tab to tab.
class ZDrovTabStatusPane : public ZDelayShowWidget
{
    Q_OBJECT

public:
    static constexpr int ShadowMargin = 10;
    /// Between the tab's bottom edge and the pane's visible box.
    static constexpr int GapBelowTab = 2;

    explicit ZDrovTabStatusPane(QWidget *parent = nullptr);

    ZDrovTab *tab() const;
    /// Coming from another tab, the pane stops listening to that one and hides. It does not listen to the new one.
    void anchorAt(ZDrovTab *tab);
    /// Anchors the pane, lets it hide when the tab closes, and shows it after the delay.
    void showForTab(ZDrovTab *tab);

    /// Since the first saved local document it showed, the pane hides by itself a while after each show.
    bool isAfterSaveMode() const { return m_afterSaveMode; }

protected:
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool isCursorOver() override;
    void updatePosition() override;
    /// Whether the pointer lies on the painted box, the shadow around it aside.
    bool isCursorOnBox() const;

    /// The kind's width without the shadow, its frame and its popup look.
    void setUpFrame(int width);

    QPointer<ZDrovTab> m_tab;
    int m_margin = 0;
    bool m_afterSaveMode = false;
    QTimer m_afterSaveHideTimer;

protected slots:
    void onContentChanged();
    void onTabWannaHideForClose();
    void onAfterSaveHideTimer();
};
