#pragma once

#include <QLabel>
#include <QTimer>
#include <QVector>

/// The sign that a page is on its way, in the look's own colours: the spinner that a document's loading page turns
/// while its file opens.
class ZDrovWebBrowserBusy : public QLabel
{
    Q_OBJECT

public:
    explicit ZDrovWebBrowserBusy(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void step();

    QTimer m_turn;
    QVector<QPixmap> m_frames;
    int m_frame = 0;
};
