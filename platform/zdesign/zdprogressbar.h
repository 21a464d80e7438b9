#pragma once

#include <QProgressBar>

namespace zd {

// A ring that fills clockwise, with the bar's text in its middle.
class ZDProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit ZDProgressBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zd
