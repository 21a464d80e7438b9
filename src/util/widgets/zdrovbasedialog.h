#pragma once

#include <QDialog>

// The base of the shell's small frameless dialogs: a rounded plate with a large shadow, which can be
// dragged anywhere.
class ZDrovBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZDrovBaseDialog(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Null while no drag is under way.
    QPoint m_dragOffset;
};
