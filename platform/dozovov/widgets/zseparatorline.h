#pragma once

#include "zlitethemesupports.h"

#include <QWidget>

// A hairline between two groups of controls, in the "separator" colour of its theme class.
class ZSeparatorLine : public QWidget, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZSeparatorLine(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Vertical);

    Qt::Orientation orientation() const { return m_orientation; }
    void setMargin(const QMargins &margins);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};

// The separator between the parts of one menu item.
class ZLiteSperatorWidget : public ZSeparatorLine
{
    Q_OBJECT

public:
    explicit ZLiteSperatorWidget(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Vertical);
};
