#include "tablistmenu.h"

#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/buttons/zdrovtabliststyle.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovtabfilelistitemwidget.h"

#include <QKeyEvent>
#include <QWidgetAction>

TabListMenu::TabListMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
    // A proxy takes its base style over, so that cannot be the application's own instance.
    auto *listStyle = new ZDrovTabListStyle(new ZDrovStyle);
    listStyle->setParent(this);
    setStyle(listStyle);
    // The rows draw the active one themselves, so they follow each change of it.
    connect(this, &QMenu::hovered, this, &TabListMenu::repaintRows);
}

void TabListMenu::setTabs(const QList<ZDrovTab *> &tabs, const ZDrovTab *current)
{
    // A closed row has left the menu, but is still its child.
    qDeleteAll(findChildren<QWidgetAction *>());

    for (int index = 0; index < tabs.size(); ++index) {
        ZDrovTab *tab = tabs.at(index);
        if (!tab->isVisible())
            continue;
        auto *action = new QWidgetAction(this);
        action->setObjectName("fileListItemAction");
        action->setProperty(ZLiteUi::Prop_QtSpyName, QString("tabListMenu_item_%1").arg(index + 1));
        // The row shows the title; the menu's item, which a screen reader hears as the arrow keys reach it, is named
        // by the action's text, where an ampersand would mark a mnemonic.
        action->setText(QString(tab->titleText()).replace('&', QLatin1String("&&")));

        auto *row = new ZDrovTabFileListItemWidget(parentWidget());
        row->setIcon(tab->icon());
        row->setTitle(tab->titleText());
        row->setAction(action);
        row->setMenu(this);
        row->setCurrent(tab == current);
        action->setDefaultWidget(row);

        connect(action, &QAction::triggered, tab, &ZDrovTab::activate);
        connect(row, &ZDrovTabFileListItemWidget::closeButtonClicked, tab, &ZDrovTab::tryClose);
        addAction(action);
    }
}

void TabListMenu::showEvent(QShowEvent *event)
{
    setKeyboardNavigation(false);
    ZDrovMenu::showEvent(event);
}

void TabListMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        setKeyboardNavigation(true);
        break;
    default:
        break;
    }
    ZDrovMenu::keyPressEvent(event);
    repaintRows();
}

void TabListMenu::setKeyboardNavigation(bool on)
{
    setProperty(KeyboardProperty, on);
}

void TabListMenu::repaintRows()
{
    for (QAction *action : actions()) {
        if (auto *row = qobject_cast<QWidgetAction *>(action); row && row->defaultWidget())
            row->defaultWidget()->update();
    }
}
