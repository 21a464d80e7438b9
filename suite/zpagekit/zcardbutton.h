#pragma once

#include <QAbstractButton>

/// A large button with a picture above its name.
class ZCardButton : public QAbstractButton
{
    Q_OBJECT

public:
    ZCardButton(const QIcon &icon, const QString &text, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
