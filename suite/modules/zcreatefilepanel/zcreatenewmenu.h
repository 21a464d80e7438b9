#pragma once

#include <QMenu>

/// The drop-down of the arrow part of "+": the panel's kinds of document as a menu.
class ZCreateNewMenu : public QMenu
{
    Q_OBJECT

public:
    ZCreateNewMenu(const QString &source, QWidget *mainWindow);

signals:
    void sigPanelWidgetVisible(bool visible, bool mainPart, QWidget *panel);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
