#include "ztempleteshopfakebtntabmenu.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "tabs/buttons/zdrovtempleteshoptabbutton.h"
#include "ztempleteshopclosetipswidget.h"

#include <QCursor>
#include <QWidgetAction>

namespace {
constexpr int RowWidth = 230;
} // namespace

ZTempleteShopFakeBtnTabMenu::ZTempleteShopFakeBtnTabMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
}

void ZTempleteShopFakeBtnTabMenu::setTabButton(ZDrovTempleteShopTabButton *button)
{
    m_button = button;
}

void ZTempleteShopFakeBtnTabMenu::showMenu(const QPoint &globalPos)
{
    if (!isEmpty())
        exec(globalPos);
}

void ZTempleteShopFakeBtnTabMenu::showMenu()
{
    showMenu(QCursor::pos());
}

void ZTempleteShopFakeBtnTabMenu::doLoadDefaults()
{
    QAction *close = addAction(ZDrawHelper::loadIcon("symbol_cross_two_zd", this), tr("close"));
    close->setObjectName("closeAction");
    close->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("templateShopTabMenu_close"));
    connect(close, &QAction::triggered, this, &ZTempleteShopFakeBtnTabMenu::onCloseAction);
    addSeparator();
    addTabCloseForeverTips();
}

void ZTempleteShopFakeBtnTabMenu::addTabCloseForeverTips()
{
    m_closeForeverAction = new QWidgetAction(this);
    m_closeForeverAction->setObjectName("closeForeverAction");
    m_closeForeverAction->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("templeteShopTabMenu_closeForever"));

    auto *row = new ZTempleteShopCloseTipsWidget(this);
    row->setObjectName("closeForeverTipsWidget");
    row->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("templeteShopTabMenu_closeForeverTipsWidget"));
    row->setMaximumWidth(ZLiteStyle::scaled(RowWidth));
    row->setText(tr("No longer the default display (the plexa mall updates the template, picture and other materials "
                    "from time to time)"));

    m_closeForeverAction->setDefaultWidget(row);
    connect(row, &ZTempleteShopCloseTipsWidget::hover, this, &ZTempleteShopFakeBtnTabMenu::onCloseWidgetHovered);
    connect(m_closeForeverAction, &QAction::triggered, this, &ZTempleteShopFakeBtnTabMenu::onCloseTipsAction);
    addAction(m_closeForeverAction);
}

void ZTempleteShopFakeBtnTabMenu::onCloseAction()
{
    if (m_button)
        m_button->closeFromMenu();
}

void ZTempleteShopFakeBtnTabMenu::onCloseTipsAction()
{
    if (m_button)
        m_button->noLongerShowFromMenu();
}

void ZTempleteShopFakeBtnTabMenu::onCloseWidgetHovered()
{
    setActiveAction(m_closeForeverAction);
}
