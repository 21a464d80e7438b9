#pragma once

#include "panelpopup.h"

class QLabel;

// The membership badge panel: the account's privileges and when each ends.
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
    QLabel *m_list;
};
