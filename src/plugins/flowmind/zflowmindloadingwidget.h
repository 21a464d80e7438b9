#pragma once

#include "zdrovexport.h"

#include <QWidget>

/// Stands where a flowchart page will be, while its service starts.
class ZDROV_EXPORT ZFlowMindLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
