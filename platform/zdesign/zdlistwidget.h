#pragma once

#include "dozovov/widgets/zlitethemesupports.h"

#include <QListWidget>

namespace zd {

// A list in a rounded outline, whose rows show hovering and selection as rounded plates.
class ZDListWidget : public QListWidget, public ZLiteThemeSupports
{
    Q_OBJECT

public:
    explicit ZDListWidget(QWidget *parent = nullptr);

    using QListWidget::setViewportMargins;

protected:
    bool event(QEvent *event) override;
};

} // namespace zd
