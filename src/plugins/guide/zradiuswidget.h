#pragma once

#include <QWidget>

/// A white card with rounded corners, drawn below the band that a picture with rounded top corners covers.
class ZRadiusWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
