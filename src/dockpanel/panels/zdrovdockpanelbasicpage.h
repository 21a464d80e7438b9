#pragma once

#include "dockpanel/utility/zdrovpanel.h"

#include <QWidget>

class ZDrovDockPanelPageTitleBar;

/// What the loading and the error page of a dock panel share: a title bar with action buttons, which the page keeps
/// at its top.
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
    /// Makes this one of the pages that stand in a panel's place: see-through, as large as the panel, and with its
    /// title bar and close button.
    void setUpAsPanelPage(const QString &name);
    ZDrovPanel::eDockPanelType panelType() const { return m_panelType; }
    /// The title bar's button of that kind; null without a title bar or such a button.
    QWidget *titleActionButton(TitleActionButton button) const;
    ZDrovDockPanelPageTitleBar *titleBar() const { return m_titleBar; }

signals:
    void titleButtonClicked(int button);

protected:
    bool event(QEvent *event) override;

private:
    ZDrovDockPanelPageTitleBar *ensureTitleBar();
    void layoutTitleBar();

    ZDrovDockPanelPageTitleBar *m_titleBar = nullptr;
    ZDrovPanel::eDockPanelType m_panelType = ZDrovPanel::InvalidPanel;
};
