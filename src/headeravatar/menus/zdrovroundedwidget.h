#pragma once

#include <QWidget>

/// A box with rounded corners in the theme's colour, behind the tip of the temporary-login menu.
class ZDrovRoundedWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
