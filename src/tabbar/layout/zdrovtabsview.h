#pragma once

#include <QWidget>

/// The widget that carries the layout of a tab area.
class ZDrovTabsView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};
