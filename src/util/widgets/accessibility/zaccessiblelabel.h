#pragma once

#include "dozovov/accessibility/zaccessiblewidget.h"

class QLabel;

// A label as assistive clients see it: a text, a picture or an animation.
class ZAccessibleLabel : public ZAccessibleWidget, public QAccessibleImageInterface
{
public:
    explicit ZAccessibleLabel(QWidget *widget);

    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    QLabel *label() const;
    QPixmap pixmap() const;
};
