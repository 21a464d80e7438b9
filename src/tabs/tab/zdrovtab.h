#pragma once

#include <QWidget>

/// One tab of a main window's tab bar. It shows what one sub page holds.
class ZDrovTab : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovTab(QWidget *parent = nullptr);

public slots:
    /// Asks the tab's sub page to close.
    void tryClose();
};
