#pragma once

#include "dockpanel/utility/zdrovpanel.h"

#include <QHash>
#include <QWidget>

class TitleActionButton;
class TitleActionButtonGroup;

/// The strip at the top of a dock panel's loading or error page, with its action buttons at the right.
class ZDrovDockPanelPageTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovDockPanelPageTitleBar(QWidget *parent = nullptr);

    /// Adds a button of a ZDrovDockPanelBasicPage::TitleActionButton kind, once.
    void addActionButton(int button);
    TitleActionButton *actionButton(int button) const;
    void setPanelType(ZDrovPanel::eDockPanelType type);

signals:
    void buttonClicked(int button);

private:
    TitleActionButtonGroup *m_buttonGroup = nullptr;
    QHash<int, TitleActionButton *> m_buttons;
    ZDrovPanel::eDockPanelType m_panelType = ZDrovPanel::InvalidPanel;
};
