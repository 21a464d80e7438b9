#pragma once

#include "dozovov/core/izaccessiblepress.h"

#include <QLabel>

class QStyleOption;

/// A text inside a menu row that can be clicked by itself.
class ZDrovClickedLabel : public QLabel, public IZAccessiblePress
{
    Q_OBJECT

public:
    explicit ZDrovClickedLabel(QWidget *parent = nullptr);

    void accessiblePress() override;

signals:
    void clicked();
    void hoverStateChanged();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

/// The theme class of menu items, and of the widgets that stand for one.
inline const QString MenuItemThemeClass = QStringLiteral("ZMenuWidgetItem");

/// Draws the plate of a menu item under the pointer.
void drawMenuHoverBackground(QPainter *painter, const QRect &rect, int radius);
/// Draws only while \a widget has the focus and got it by the keyboard.
void drawKeyboardFocusBorder(QPainter *painter, const QWidget *widget, const QStyleOption &option, const QRect &rect);
