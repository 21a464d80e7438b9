/*
 * Builds the row of minimize, maximize and close, passes their clicks on as the group's signals,
 * and works out the close button's theme background from its current state.
 */
#include "zwindowmultititlebuttongroup.h"

#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zdrawhelper.h"
#include "zdrovwindowtitlebutton.h"

#include <QHBoxLayout>

ZWindowMultiTitleButtonGroup::ZWindowMultiTitleButtonGroup(QWidget *parent)
    : ZDrovWindowTitleButtonGroup(parent)
{
    using Group = ZDrovWindowTitleButtonGroup;
    auto *minimize = createButton<ZDrovMinButton>(&Group::minBtnClicked);
    auto *maximize = createButton<ZDrovRestoreMaxButton>(&Group::restoreMaxBtnClicked);
    auto *close = createButton<ZDrovCloseButton>(&Group::closeBtnClicked);
    connect(close, &ZDrovCloseButton::stateChanged, this, &Group::closeBtnStateChanged);

    // One list feeds both the layout and the focus chain, so Tab follows the visual order.
    const QList<QWidget *> buttons{minimize, maximize, close};
    auto *row = new QHBoxLayout(this);
    ZDrawHelper::resetLayout(row);
    for (QWidget *button : buttons)
        row->addWidget(button);
    (new ZTabFocusChain(this))->add(buttons);
}

QColor ZWindowMultiTitleButtonGroup::closeButtonBackgroundColor() const
{
    const auto *close = findChild<ZDrovCloseButton *>({}, Qt::FindDirectChildrenOnly);
    // An invalid colour stands for no close button.
    if (!close)
        return {};
    const bool active = close->window()->isActiveWindow();
    // Mirrors how the button is drawn: in an inactive window, press and hover are left out, so a
    // hovered close button there still gives its plain background.
    QStyle::State state;
    state.setFlag(QStyle::State_Enabled, close->isEnabled());
    state.setFlag(QStyle::State_Sunken, active && close->isDown());
    state.setFlag(QStyle::State_MouseOver, active && close->underMouse());
    return ZDrawHelper::getColorFromTheme(ZDrawHelper::getObjectThemeClassName(close),
                                          ZDrawHelper::attachPropState(ZDrawHelper::Prop_Background, state));
}
