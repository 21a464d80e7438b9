/*
 * Lays out the caption buttons of a standalone window in one row, with a line between the
 * document's buttons and the window's. Clicks become the group's signals through createButton();
 * the information button is made directly, as it works by hover and focus. The group filters the
 * document buttons' events to show the line just while one of them is shown.
 */
#include "zwindowtitlestandalonewindowbuttongroup.h"

#include "dozovov/input/ztabfocuschain.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zseparatorline.h"

#include <QEvent>
#include <QHBoxLayout>

namespace {

using Group = ZDrovWindowTitleButtonGroup;

constexpr int SeparatorHeight = 20;
constexpr int SeparatorGap = 4;

} // namespace

ZWindowTitleStandAloneWindowButtonGroup::ZWindowTitleStandAloneWindowButtonGroup(QWidget *parent)
    : ZDrovWindowTitleButtonGroup(parent)
    , m_info(new ZDrovInfoStandAloneWindowButton(this))
    , m_refresh(createButton<ZDrovRefreshStandAloneWindowButton>(&Group::refreshBtnClicked))
    , m_more(createButton<ZDrovMoreMenuStandAloneWindowButton>(&Group::moreMenuBtnClicked))
    , m_top(createButton<ZDrovTopStandAloneWindowButton>(&Group::topBtnClicked))
    , m_merge(createButton<ZDrovMergeStandAloneWindowButton>(&Group::mergeBtnClicked))
    , m_minimize(createButton<ZDrovMinButton>(&Group::minBtnClicked))
    , m_maximize(createButton<ZDrovRestoreMaxButton>(&Group::restoreMaxBtnClicked))
    , m_close(createButton<ZDrovCloseButton>(&Group::closeBtnClicked))
{
    auto *separator = new ZSeparatorLine(this, Qt::Vertical);
    m_separator = separator;
    // Carries the theme class name of the standalone buttons, so the line is themed with them.
    separator->setProperty(ZDrawHelper::ObjectThemeClassName, "ZDrovStandAloneWindowTitleButton");
    separator->setFixedHeight(ZLiteStyle::scaled(SeparatorHeight));

    // This order sets both the visual row and the focus chain; the order of construction does not
    // matter.
    const QList<QWidget *> widgets{m_refresh, m_more,     m_info,     separator, m_top,
                                   m_merge,   m_minimize, m_maximize, m_close};
    auto *row = new QHBoxLayout(this);
    ZDrawHelper::resetLayout(row);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    // The separator starts at index 3. The first gap takes that place and moves it to 4, so its
    // index is asked for again and the second gap goes in at 5, before m_top.
    row->insertSpacing(row->indexOf(separator), ZLiteStyle::scaled(SeparatorGap));
    row->insertSpacing(row->indexOf(separator) + 1, ZLiteStyle::scaled(SeparatorGap));
    (new ZTabFocusChain(this))->add(widgets);

    // Installed last, when m_separator exists, since the filter leads to code that uses it.
    for (QWidget *button :
         {static_cast<QWidget *>(m_refresh), static_cast<QWidget *>(m_more), static_cast<QWidget *>(m_info)})
        button->installEventFilter(this);
}

bool ZWindowTitleStandAloneWindowButtonGroup::eventFilter(QObject *watched, QEvent *event)
{
    // These events come when a button is itself shown or hidden, even while the window is not on
    // screen, when no plain show event would arrive.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateSeparatorVisibility();
    return ZDrovWindowTitleButtonGroup::eventFilter(watched, event);
}

// The line parts the document's buttons from the window's, and has nothing to part when the document shows none.
void ZWindowTitleStandAloneWindowButtonGroup::updateSeparatorVisibility()
{
    // isHidden() tells what was asked of the button itself; isVisible() would be false for all
    // three as long as the window is not shown.
    const bool documentButtons = !m_refresh->isHidden() || !m_more->isHidden() || !m_info->isHidden();
    m_separator->setVisible(documentButtons);
}

void ZWindowTitleStandAloneWindowButtonGroup::setStandaloneButtonsEnabled(bool enable)
{
    // The type picks the buttons: information, refresh, more, top and merge match, while minimize,
    // maximize and close derive from another class and stay usable.
    for (auto *button : findChildren<ZDrovStandAloneWindowTitleButton *>(QString(), Qt::FindDirectChildrenOnly))
        button->setEnabled(enable);
}
