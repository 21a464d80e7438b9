#pragma once

#include "zlitethemesupports.h"

#include <QCheckBox>

// A check box whose box and text keep a spacing of their own.
class ZLiteCheckBox : public QCheckBox, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZLiteCheckBox(QWidget *parent = nullptr);
    explicit ZLiteCheckBox(const QString &text, QWidget *parent = nullptr);

    // Between the box and the text, in device pixels.
    void setSpacing(int spacing);
    int spacing() const { return m_spacing; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect indicatorRect() const;

    int m_spacing;
};
