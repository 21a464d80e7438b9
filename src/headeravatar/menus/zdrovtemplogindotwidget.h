#pragma once

#include <QWidget>

/// The bullet of the temporary-login menu's lines.
class ZDrovTempLoginDotWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
