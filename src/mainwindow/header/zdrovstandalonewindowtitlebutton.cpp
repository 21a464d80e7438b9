/*
 * Supplies the caption buttons of a standalone window and drives the document information pane
 * from one of them. The shared base adjusts tooltips and drawing, then leaves the rest to
 * ZDrovWindowTitleButton. The information button turns pointer and Tab focus events into show and
 * hide calls on the ZDrovTipsManage instance, and also filters the main window's events so that
 * the pane does not outlive the window's turn in front. The remaining buttons set up their icon,
 * tooltip and checked state; what a click does is left to whoever connects to them.
 */
#include "zdrovstandalonewindowtitlebutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/core/spokenname.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabs/panes/zdrovdocstandaloneinfopane.h"
#include "tabs/panes/zdrovtipsmanage.h"
#include "util/widgets/remindertip.h"
#include "zdrovstandalonewindowheaderbar.h"

#include <QApplication>
#include <QFocusEvent>

namespace {

bool isInOpenPreview()
{
    return drovApp && drovApp->isOpenPreviewInShellless();
}

// Other focus reasons, such as a mouse click or the window being activated, do not count, so they
// neither open nor close the pane.
bool isKeyboardNavigation(const QFocusEvent *event)
{
    return (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
           && dozovov::isAccessibilityKeyboardEnabled();
}

void hidePane()
{
    if (auto *tips = ZDrovTipsManage::instance())
        tips->hideDocStandaloneInfoPane();
}

} // namespace

ZDrovStandAloneWindowTitleButton::ZDrovStandAloneWindowTitleButton(QWidget *parent, const char *spyName)
    : ZDrovWindowTitleButton(parent, spyName, ZDrovStyle::SM_DrovStandaloneWindowButton,
                             ZDrovStyle::CE_DrovStandaloneWindowButton)
{
}

bool ZDrovStandAloneWindowTitleButton::event(QEvent *event)
{
    // Returning true ends the event here, so Qt's own handler does not get to show the tooltip.
    if (event->type() == QEvent::ToolTip && isInOpenPreview())
        return true;
    return ZDrovWindowTitleButton::event(event);
}

void ZDrovStandAloneWindowTitleButton::initStyleOption(ZDrovStyleOptionWindowTitleButton *option) const
{
    ZDrovWindowTitleButton::initStyleOption(option);
    // The base call has just filled the state from the widget, so flags can be cleared only after
    // it; before it they would be overwritten.
    if (isInOpenPreview())
        option->state.setFlag(QStyle::State_MouseOver, false);
    if (ZReminderTip::hasKeysFrom(this))
        option->state.setFlag(QStyle::State_HasFocus, false);
}

ZDrovInfoStandAloneWindowButton::ZDrovInfoStandAloneWindowButton(QWidget *parent)
    : ZDrovStandAloneWindowTitleButton(parent, "DrovInfoStandAloneBtn")
{
    setIconName("Window_StandAloneInfohButton");
    // The base class takes the spoken name from the tooltip, and this button sets none, so the
    // name is given directly.
    dozovov::setSpokenName(this, tr("Document Info Panel"));
    if (mainWindow())
        mainWindow()->installEventFilter(this);
}

void ZDrovInfoStandAloneWindowButton::popupPane(bool byKeyboard)
{
    // The header bar is looked for two levels up: the button's parent is the group, and the
    // group's parent should be the header. With another parentage the cast gives null and no pane
    // opens.
    auto *header = qobject_cast<ZDrovStandaloneWindowHeaderbar *>(parent() ? parent()->parent() : nullptr);
    auto *tips = ZDrovTipsManage::instance();
    if (tips && header && header->getArdoSubPage())
        tips->popupDocStandaloneInfoPane(header, byKeyboard);
}

bool ZDrovInfoStandAloneWindowButton::eventFilter(QObject *, QEvent *event)
{
    // Qt sends WindowBlocked when a modal dialog starts to block the window.
    if (event->type() == QEvent::WindowBlocked)
        hidePane();
    // A window manager that hands the activation to the pane itself has it given back; the window has not gone from
    // the user.
    const ZDrovTipsManage *tips = ZDrovTipsManage::instance();
    const QWidget *pane = tips ? tips->standaloneInfoPane() : nullptr;
    // If the pane itself became active, activeWindow() equals pane and it stays. If the user went
    // to another application, activeWindow() is null and it is hidden.
    if (event->type() == QEvent::WindowDeactivate && (!pane || QApplication::activeWindow() != pane))
        hidePane();
    // The filter just observes: false lets the main window handle the event as usual.
    return false;
}

void ZDrovInfoStandAloneWindowButton::focusInEvent(QFocusEvent *event)
{
    if (isKeyboardNavigation(event))
        popupPane(true);
    QAbstractButton::focusInEvent(event);
}

void ZDrovInfoStandAloneWindowButton::focusOutEvent(QFocusEvent *event)
{
    if (isKeyboardNavigation(event))
        hidePane();
    QAbstractButton::focusOutEvent(event);
}

void ZDrovInfoStandAloneWindowButton::enterEvent(QEvent *)
{
    if (!isInOpenPreview())
        popupPane(false);
}

void ZDrovInfoStandAloneWindowButton::leaveEvent(QEvent *)
{
    // How the pane was opened is not checked, so one opened by keyboard also goes when the pointer
    // leaves the button.
    hidePane();
    update();
}

ZDrovRefreshStandAloneWindowButton::ZDrovRefreshStandAloneWindowButton(QWidget *parent)
    : ZDrovStandAloneWindowTitleButton(parent, "DrovRefreshStandAloneBtn")
{
    setIconName("Window_StandAloneRefreshButton");
    setToolTip(tr("Refresh Stand Alone Window"));
}

ZDrovMoreMenuStandAloneWindowButton::ZDrovMoreMenuStandAloneWindowButton(QWidget *parent)
    : ZDrovStandAloneWindowTitleButton(parent, "DrovMoreMenuStandAloneBtn")
{
    setIconName("Window_StandAloneMoreMenuButton");
    setToolTip(tr("More"));
}

ZDrovTopStandAloneWindowButton::ZDrovTopStandAloneWindowButton(QWidget *parent)
    : ZDrovStandAloneWindowTitleButton(parent, "DrovTopStandAloneBtn")
{
    setCheckable(true);
    // Gives a new button its first icon and tooltip along with the unchecked state.
    setTopOff();
}

// A click on a checkable button toggles the checked state by itself, but icon and tooltip change
// just here and in setTopOff(), so the owner has to call one of them once the window's state is
// known.
void ZDrovTopStandAloneWindowButton::setTopOn()
{
    setIconName("Window_StandAloneTopButton");
    setChecked(true);
    setToolTip(tr("Cancel Top"));
}

void ZDrovTopStandAloneWindowButton::setTopOff()
{
    setIconName("Window_StandAloneUnTopButton");
    setChecked(false);
    setToolTip(tr("Set Top"));
}

ZDrovMergeStandAloneWindowButton::ZDrovMergeStandAloneWindowButton(QWidget *parent)
    : ZDrovStandAloneWindowTitleButton(parent, "DrovMergeStandAloneBtn")
{
    setIconName("Window_StandAloneBtnMergeButton");
    setToolTip(tr("Merge Stand Alone Window"));
}
