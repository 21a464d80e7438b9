#pragma once

#include "zdrovwindowtitlebuttongroup.h"

/// The minimise, maximise and close buttons of a tabbed window.
class ZWindowMultiTitleButtonGroup : public ZDrovWindowTitleButtonGroup
{
    Q_OBJECT

public:
    explicit ZWindowMultiTitleButtonGroup(QWidget *parent);

    QColor closeButtonBackgroundColor() const override;
    QLayout *buttonLayout() const override { return layout(); }
};
