#pragma once

#include "zdboxlayout.h"

#include <QDialogButtonBox>

// The parts of a design dialog. Groups that are children of a dialog without a layout are stacked by
// ZDesignHelper::stylizationDialog, in the order of their creation.
namespace zd {

// The content area, with the design's margins.
class ZDContentGroup : public QWidget
{
    Q_OBJECT

public:
    // With `spaced`, its items keep the design's distance from one another.
    explicit ZDContentGroup(Qt::Orientation orientation = Qt::Vertical, bool spaced = true, QWidget *parent = nullptr);

    // `distance` is added in front of the item.
    void addWidget(QWidget *widget, ZDAutoLayoutType distance = NoDistance);
    void addLayout(QLayout *layout, ZDAutoLayoutType distance = NoDistance);

private:
    void addDistance(ZDAutoLayoutType distance);

    ZDBoxLayout *m_layout;
};

// A field with its label.
class ZDLabelFormGroup : public QWidget
{
    Q_OBJECT

public:
    enum WrapPolicy {
        LabelBesideField = 0,
        LabelAboveField = 1,
    };

    ZDLabelFormGroup(QWidget *label, QWidget *field, WrapPolicy policy, QWidget *parent = nullptr);
};

// The row at the bottom of a dialog.
class ZDConfirmGroup : public QWidget
{
    Q_OBJECT

public:
    explicit ZDConfirmGroup(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
};

// Gives the button that accepts the primary look.
class ZDDialogButtonBox : public QDialogButtonBox
{
    Q_OBJECT

public:
    using QDialogButtonBox::QDialogButtonBox;

    void addButton(QAbstractButton *button, ButtonRole role);

protected:
    bool event(QEvent *event) override;
};

} // namespace zd
