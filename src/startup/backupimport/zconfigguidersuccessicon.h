#pragma once

#include <QWidget>

/// A tick on two discs.
class ZConfigGuiderSuccessIcon : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
