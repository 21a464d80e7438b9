#include "zdgroups.h"

#include "zdbutton.h"
#include "zdesignstyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLayout>

namespace zd {

ZDContentGroup::ZDContentGroup(Qt::Orientation orientation, bool spaced, QWidget *parent)
    : QWidget(parent)
    , m_layout(new ZDBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(ZDesignStyle::dpiScaledMargins(24, 0, 24, 0));
    m_layout->setSpacingPreset(spaced ? MediumDistance : NoDistance);
}

void ZDContentGroup::addWidget(QWidget *widget, ZDAutoLayoutType distance)
{
    addDistance(distance);
    m_layout->addWidget(widget);
}

void ZDContentGroup::addLayout(QLayout *layout, ZDAutoLayoutType distance)
{
    addDistance(distance);
    m_layout->addLayout(layout);
}

void ZDContentGroup::addDistance(ZDAutoLayoutType distance)
{
    if (distance != NoDistance)
        m_layout->addSpacing(presetDistance(distance));
}

ZDLabelFormGroup::ZDLabelFormGroup(QWidget *label, QWidget *field, WrapPolicy policy, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new ZDBoxLayout(policy == LabelAboveField ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->addWidget(label);
    layout->addWidget(field, 1);
}

ZDConfirmGroup::ZDConfirmGroup(QWidget *parent)
    : QWidget(parent)
{
    (new ZDHBoxLayout(this))->setContentsMargins(ZDesignStyle::dpiScaledMargins(24, 20, 24, 20));
}

void ZDConfirmGroup::addWidget(QWidget *widget)
{
    layout()->addWidget(widget);
}

void ZDDialogButtonBox::addButton(QAbstractButton *button, ButtonRole role)
{
    if (auto *designed = qobject_cast<ZDButton *>(button); designed && role == AcceptRole)
        designed->setButtonType(ZDButton::Primary);
    QDialogButtonBox::addButton(button, role);
}

bool ZDDialogButtonBox::event(QEvent *event)
{
    // The box puts Tab in the order that its buttons show, but a group that takes the box in afterwards puts them back
    // in the order that they were made. Tab then came to a later button first, which the box's focus proxy turned to
    // the first one shown, and never reached the buttons between: the order is set again as the box shows.
    if (event->type() == QEvent::Show && layout()) {
        QWidget *previous = nullptr;
        for (int index = 0; index < layout()->count(); ++index) {
            auto *button = qobject_cast<QAbstractButton *>(layout()->itemAt(index)->widget());
            if (!button)
                continue;
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    return QDialogButtonBox::event(event);
}

} // namespace zd
