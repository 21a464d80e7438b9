#pragma once

#include <QWidget>

/// The one button in the title bar of the backup guide.
class ZGuiderMiniButton : public QWidget
{
    Q_OBJECT

public:
    enum Look { MinimiseLook, CloseLook };

    explicit ZGuiderMiniButton(QWidget *parent = nullptr);

    void setLook(Look look);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *) override { emit clicked(); }
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look = MinimiseLook;
};
