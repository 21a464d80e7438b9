/*
 * Adds the items of a store tab to an existing tab menu, all from the constructor, with the close
 * items and the check row only for a page that can be closed. The check row is a widget inside a
 * widget action: hovering the widget makes that action the menu's active one, and triggering the
 * action flips the show setting and then updates the tick. The object is a child of the menu and
 * goes with it.
 */
#include "zdrovtempleteshoptabmenuproxy.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/buttons/templateshop.h"
#include "zdrovtabmenu.h"
#include "ztempleteshopclosetipswidget.h"

#include <QLabel>
#include <QWidgetAction>

namespace {
constexpr int RowWidth = 230;
} // namespace

ZDrovTempleteShopTabMenuProxy::ZDrovTempleteShopTabMenuProxy(ZDrovTabMenu *menu, ZDrovSubPage *subPage)
    : QObject(menu)
    , m_menu(menu)
{
    // Without a menu or a page nothing is added or connected, so the two slots below have no
    // signal that could reach them.
    if (!menu || !subPage)
        return;
    menu->addTabFixRelatedAction();
    menu->addTabWorkAreaAction();
    if (subPage->isClosable()) {
        menu->addTabCloseAction();
        addTabCloseForeverTips();
        menu->addSeparator();
    }
    menu->addTabCloseOtherAction();
}

// The check item that switches the store's entry button between shown and hidden by default.
void ZDrovTempleteShopTabMenuProxy::addTabCloseForeverTips()
{
    m_closeForeverAction = new QWidgetAction(m_menu);
    m_closeForeverAction->setObjectName("closeForeverAction");
    m_closeForeverAction->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("templeteShopTabMenu_closeForever"));

    auto *row = new ZTempleteShopCloseTipsWidget(m_menu);
    // Limits the label alone: the row itself may be wider, by the tick column and the gap after
    // the text.
    if (QLabel *text = row->textLabel())
        text->setMaximumWidth(ZLiteStyle::scaled(RowWidth));
    row->setObjectName("closeForeverTipsWidget");
    row->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("templeteShopTabMenu_closeForeverTipsWidget"));
    // The tick is the inverse of the setting: a tab shown by default leaves the row unticked.
    row->setChecked(!isTempleteShopTabShow());
    row->setText(tr("No longer the default display (the plexa mall updates the template, picture and other materials "
                    "from time to time)"));

    m_closeForeverAction->setDefaultWidget(row);
    // Copies the label's text into the action, so it has to follow setText.
    row->nameMenuItem(m_closeForeverAction);
    connect(row, &ZTempleteShopCloseTipsWidget::hover, this, &ZDrovTempleteShopTabMenuProxy::onCloseWidgetHovered);
    connect(m_closeForeverAction, &QAction::triggered, this, &ZDrovTempleteShopTabMenuProxy::onCloseForeverAction);
    m_menu->addAction(m_closeForeverAction);
}

void ZDrovTempleteShopTabMenuProxy::onCloseWidgetHovered()
{
    if (m_menu)
        m_menu->setActiveAction(m_closeForeverAction);
}

void ZDrovTempleteShopTabMenuProxy::onCloseForeverAction()
{
    auto *row = qobject_cast<ZTempleteShopCloseTipsWidget *>(m_closeForeverAction->defaultWidget());
    if (!row)
        return;
    setTempleteShopTabShow(!isTempleteShopTabShow());
    // The setting is read back after the change, so the tick follows what it holds then: shown
    // goes from true to false, and the row becomes ticked.
    row->setChecked(!isTempleteShopTabShow());
}
