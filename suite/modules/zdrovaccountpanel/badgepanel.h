#pragma once

#include "panelpopup.h"

class QLabel;

// The membership badge panel: under a heading, each of the account's privileges by its name, and when it ends.
class BadgePanel : public PanelPopup
{
    Q_OBJECT

public:
    explicit BadgePanel(QWidget *parent = nullptr);

    Q_INVOKABLE void showBadgePanel(QWidget *anchor, const QString &source);
    Q_INVOKABLE void hideBadgePanel();

signals:
    void sigBadgePanelShow(const QString &source);
    void sigBadgePanelHide(const QString &source);

protected:
    void refresh() override;

private:
    QLabel *m_heading;
    QLabel *m_list;
};
