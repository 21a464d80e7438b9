#pragma once

#include "zlitethemesupports.h"

#include <QWidget>

// A plain widget that paints the background and border of its theme class, if that has any.
class ZLiteWidget : public QWidget, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZLiteWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void paintEvent(QPaintEvent *event) override;
};
