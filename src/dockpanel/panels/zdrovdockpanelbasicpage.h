#pragma once

#include "dockpanel/utility/zdrovpanel.h"

#include <QWidget>

class ZDrovDockPanelPageTitleBar;

/// What the loading and the error page of a dock panel share: a title bar with action buttons.
class ZDrovDockPanelBasicPage : public QWidget
{
    Q_OBJECT

public:
    enum TitleActionButton { None = 0, CloseButton = 1 };

    explicit ZDrovDockPanelBasicPage(QWidget *parent = nullptr);

    void setTitleBarVisible(bool visible);
    void setTitleButtonVisible(TitleActionButton button, bool visible);
    void setTitleActionButtonVisible(int button, bool visible);
    void setPanelType(ZDrovPanel::eDockPanelType type);
    /// The title bar's button of that kind; null without a title bar or such a button.
    QWidget *titleActionButton(TitleActionButton button) const;

signals:
    void titleButtonClicked(int button);

private:
    ZDrovDockPanelPageTitleBar *m_titleBar = nullptr;
    ZDrovPanel::eDockPanelType m_panelType = ZDrovPanel::InvalidPanel;
};
