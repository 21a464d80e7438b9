#pragma once

#include <QWidget>

/// A pop-up that shows and hides after a delay.
class ZDelayShowWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void delayHide();
    virtual void nondelayShow();
};
