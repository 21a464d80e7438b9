#pragma once

#include <QWidget>

/// The base of what a ZDrovCustomWidget shows in its centre. It paints the background of its theme class.
class ZDrovCustomCenterWidgetBase : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Called each time that the host is laid out and shown.
    virtual void prepareWidget() {}

protected:
    /// These widgets keep their size at 100 % until the display scale reaches 200 %.
    static int scaled(int length);
    static QSize scaled(int width, int height) { return {scaled(width), scaled(height)}; }
    static void setPixelSize(QWidget *widget, int size);
    /// Whether the file is being converted from the context menu, and not created.
    static bool isConversion(const QVariantMap &params);

    void paintEvent(QPaintEvent *event) override;
};
