/*
 * Fills a tab's context menu at construction and then stays as the menu's child to serve one check
 * item. The usual entries come from the menu's own builders; the check item is a widget wrapped in
 * a QWidgetAction, placed right after the close entry of a closable page. Hovering the widget
 * makes its action current, and triggering the action flips the stored display setting, from which
 * the check mark is then set again.
 */
#include "zdrovplexatabmenuproxy.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/buttons/zdrovplexatabbutton.h"
#include "zdrovtabmenu.h"
#include "zplexaclosetipswidget.h"

#include <QLayout>
#include <QWidgetAction>

namespace {
constexpr QMargins RowMargins(0, 8, 0, 8);
} // namespace

ZDrovPlexaTabMenuProxy::ZDrovPlexaTabMenuProxy(ZDrovTabMenu *menu, ZDrovSubPage *subPage)
    : QObject(menu)
    , m_menu(menu)
{
    if (!menu || !subPage || !drovApp)
        return;
    menu->addTabFixRelatedAction();
    if (!drovApp->isDocumentIndividualWinMode()) {
        menu->addTabStandAloneWindowAction();
        menu->addTabWorkAreaAction();
        menu->addTabCreateFastLinkAction();
    }
    if (subPage->isClosable()) {
        menu->addTabCloseAction();
        addTabCloseForeverTips();
        menu->addSeparator();
    }
    menu->addTabCloseOtherAction();
}

// The check item that switches the mall's entry button between shown and hidden by default.
void ZDrovPlexaTabMenuProxy::addTabCloseForeverTips()
{
    m_closeForeverAction = new QWidgetAction(m_menu);
    m_closeForeverAction->setObjectName("closeForeverAction");
    m_closeForeverAction->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("plexaTabMenu_closeForever"));

    auto *row = new ZPlexaCloseTipsWidget(m_menu);
    if (QLayout *layout = row->layout())
        layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(RowMargins));
    row->setObjectName("closeForeverTipsWidget");
    row->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("plexaTabMenu_closeForeverTipsWidget"));
    // The text is a negative, so the mark is the setting inverted: a tab shown by default gives an
    // unchecked row.
    row->setChecked(!isPlexaTabShow());
    row->setText(tr("No longer the default display (the plexa mall updates the template, picture and other materials "
                    "from time to time)"));

    m_closeForeverAction->setDefaultWidget(row);
    row->nameMenuItem(m_closeForeverAction);
    connect(row, &ZPlexaCloseTipsWidget::hover, this, &ZDrovPlexaTabMenuProxy::onCloseWidgetHovered);
    connect(m_closeForeverAction, &QAction::triggered, this, &ZDrovPlexaTabMenuProxy::onCloseForeverAction);
    // Comes after setDefaultWidget, because QMenu asks the action for its widget when the action
    // is added.
    m_menu->addAction(m_closeForeverAction);
}

void ZDrovPlexaTabMenuProxy::onCloseWidgetHovered()
{
    // The row's widget covers the menu there and takes the pointer's events, so the menu has to be
    // told which action is current.
    if (m_menu)
        m_menu->setActiveAction(m_closeForeverAction);
}

void ZDrovPlexaTabMenuProxy::onCloseForeverAction()
{
    auto *row = qobject_cast<ZPlexaCloseTipsWidget *>(m_closeForeverAction->defaultWidget());
    if (!row)
        return;
    setPlexaTabShow(!isPlexaTabShow());
    // The setting is read back, so the mark and the statistic follow what was really stored. From
    // shown, a stored change gives shown = false, a checked row and the "noshow" element.
    const bool shown = isPlexaTabShow();
    row->setChecked(!shown);
    QHash<QString, QString> params = {{"page_element", shown ? QStringLiteral("ardolabel_rightlist_show")
                                                             : QStringLiteral("ardolabel_rightlist_noshow")}};
    postPlexaStatistic("plexa_pcmall_click", params);
}
