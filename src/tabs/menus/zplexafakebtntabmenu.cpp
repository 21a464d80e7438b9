#include "zplexafakebtntabmenu.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "tabs/buttons/zdrovplexatabbutton.h"
#include "zplexaclosetipswidget.h"

#include <QCursor>
#include <QWidgetAction>

namespace {
constexpr int RowWidth = 230;
// The widget library's role of a row that reads as a check item.
constexpr int CheckRowRole = 12;
} // namespace

ZPlexaFakeBtnTabMenu::ZPlexaFakeBtnTabMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
}

void ZPlexaFakeBtnTabMenu::setTabButton(ZDrovPlexaTabButton *button)
{
    m_button = button;
}

void ZPlexaFakeBtnTabMenu::showMenu(const QPoint &globalPos)
{
    if (!isEmpty())
        exec(globalPos);
}

void ZPlexaFakeBtnTabMenu::showMenu()
{
    showMenu(QCursor::pos());
}

void ZPlexaFakeBtnTabMenu::doLoadDefaults()
{
    QAction *close = addAction(ZDrawHelper::loadIcon("symbol_cross_two_zd", this), tr("close"));
    close->setObjectName("closeAction");
    close->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("plexaTabMenu_close"));
    connect(close, &QAction::triggered, this, &ZPlexaFakeBtnTabMenu::onCloseAction);
    addSeparator();
    addTabCloseForeverTips();
}

void ZPlexaFakeBtnTabMenu::addTabCloseForeverTips()
{
    m_closeForeverAction = new QWidgetAction(this);
    m_closeForeverAction->setObjectName("closeForeverAction");
    m_closeForeverAction->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("plexaTabMenu_closeForever"));

    auto *row = new ZPlexaCloseTipsWidget(this);
    row->setObjectName("closeForeverTipsWidget");
    row->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("plexaTabMenu_closeForeverTipsWidget"));
    row->setMaximumWidth(ZLiteStyle::scaled(RowWidth));
    row->setProperty(ZLiteUi::Prop_CustomAccessibleRole, CheckRowRole);
    row->setText(tr("No longer the default display (the plexa mall updates the template, picture and other materials "
                    "from time to time)"));

    m_closeForeverAction->setDefaultWidget(row);
    connect(row, &ZPlexaCloseTipsWidget::hover, this, &ZPlexaFakeBtnTabMenu::onCloseWidgetHovered);
    connect(m_closeForeverAction, &QAction::triggered, this, &ZPlexaFakeBtnTabMenu::onCloseTipsAction);
    addAction(m_closeForeverAction);
}

void ZPlexaFakeBtnTabMenu::onCloseAction()
{
    if (m_button)
        m_button->closeFromMenu();
}

void ZPlexaFakeBtnTabMenu::onCloseTipsAction()
{
    if (m_button)
        m_button->noLongerShowFromMenu();
}

void ZPlexaFakeBtnTabMenu::onCloseWidgetHovered()
{
    setActiveAction(m_closeForeverAction);
}
