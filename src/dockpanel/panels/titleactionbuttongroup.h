#pragma once

#include "dockpanel/utility/zdrovpanel.h"

#include <QWidget>

/// The rounded group around a title bar's buttons: the first visible button keeps the left corners, the last the
/// right ones.
class TitleActionButtonGroup : public QWidget
{
    Q_OBJECT

public:
    explicit TitleActionButtonGroup(QWidget *parent = nullptr);

    void setPanelType(ZDrovPanel::eDockPanelType type) { m_panelType = type; }
    ZDrovPanel::eDockPanelType panelType() const { return m_panelType; }
    void updateRoundFlags();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZDrovPanel::eDockPanelType m_panelType = ZDrovPanel::InvalidPanel;
};
