#pragma once

#include <QStackedWidget>

/// The stack of the dock container's pages; it asks for the width that the dock utility gave it.
class ZDrovDockStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;

    /// 0 or less keeps the stack's own width.
    void setWidthHint(int width) { m_widthHint = width; }
    int widthHint() const { return m_widthHint; }
    QSize sizeHint() const override;

private:
    int m_widthHint = 0;
};
