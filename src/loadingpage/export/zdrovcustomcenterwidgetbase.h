#pragma once

#include <QWidget>

/// The base of what a ZDrovCustomWidget shows in its centre.
class ZDrovCustomCenterWidgetBase : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Called each time that the host is laid out and shown.
    virtual void prepareWidget() {}
};
