/*
 * Builds a menu of a close item and a check row, and passes the chosen one on to a tab-like
 * button. doLoadDefaults adds the items, taking the row from the subclass, and setTabButton names
 * the button. The handlers go through a guarded pointer, so they do nothing while no button is set
 * or after it is destroyed.
 */
#include "zstorefakebtntabmenu.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "tabs/buttons/zdrovfaketabbutton.h"
#include "zstoreclosetipswidget.h"

#include <QCursor>
#include <QWidgetAction>

namespace {
constexpr int RowWidth = 230;
} // namespace

ZStoreFakeBtnTabMenu::ZStoreFakeBtnTabMenu(QWidget *parent, const Names &names)
    : ZDrovMenu(parent, ThemedShadow)
    , m_names(names)
{
}

void ZStoreFakeBtnTabMenu::setTabButton(ZDrovFakeTabButton *button)
{
    m_button = button;
}

void ZStoreFakeBtnTabMenu::showMenu(const QPoint &globalPos)
{
    // Returns only when the menu has closed.
    if (!isEmpty())
        exec(globalPos);
}

void ZStoreFakeBtnTabMenu::showMenu()
{
    showMenu(QCursor::pos());
}

void ZStoreFakeBtnTabMenu::doLoadDefaults()
{
    QAction *close = addAction(ZDrawHelper::loadIcon("symbol_cross_two_zd", this), m_names.closeText);
    close->setObjectName("closeAction");
    close->setProperty(ZLiteUi::Prop_QtSpyName, m_names.close);
    connect(close, &QAction::triggered, this, &ZStoreFakeBtnTabMenu::onCloseAction);
    addSeparator();
    addTabCloseForeverTips();
}

void ZStoreFakeBtnTabMenu::addTabCloseForeverTips()
{
    m_closeForeverAction = new QWidgetAction(this);
    m_closeForeverAction->setObjectName("closeForeverAction");
    m_closeForeverAction->setProperty(ZLiteUi::Prop_QtSpyName, m_names.closeForever);

    // A virtual call that is pure in this class, so it must not be reached from this class's
    // constructor, when the subclass's row cannot be made yet.
    ZStoreCloseTipsWidget *row = createCloseTipsRow();
    row->setObjectName("closeForeverTipsWidget");
    row->setProperty(ZLiteUi::Prop_QtSpyName, m_names.closeForeverRow);
    // Limits the whole row, tick column and gap included: at a scale of 1 it takes at most 230,
    // and its size hint gives the height of the text wrapped within that.
    row->setMaximumWidth(ZLiteStyle::scaled(RowWidth));
    row->setText(m_names.closeForeverText);

    m_closeForeverAction->setDefaultWidget(row);
    // Reads the row's text, so it has to follow setText.
    row->nameMenuItem(m_closeForeverAction);
    connect(row, &ZStoreCloseTipsWidget::hover, this, &ZStoreFakeBtnTabMenu::onCloseWidgetHovered);
    connect(m_closeForeverAction, &QAction::triggered, this, &ZStoreFakeBtnTabMenu::onCloseTipsAction);
    addAction(m_closeForeverAction);
}

void ZStoreFakeBtnTabMenu::onCloseAction()
{
    if (m_button)
        m_button->closeFromMenu();
}

void ZStoreFakeBtnTabMenu::onCloseTipsAction()
{
    if (m_button)
        m_button->noLongerShowFromMenu();
}

void ZStoreFakeBtnTabMenu::onCloseWidgetHovered()
{
    // The pointer enters the row's own widget, so the row reports it and the menu is told which
    // item is active.
    setActiveAction(m_closeForeverAction);
}
