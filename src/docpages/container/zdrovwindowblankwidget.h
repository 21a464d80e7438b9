#pragma once

#include <QWidget>

/// What a document page shows while it waits for a window and has nothing else to show.
class ZDrovWindowBlankWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovWindowBlankWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
